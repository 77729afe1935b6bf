// The signs a culture writes numbers with. Where they come from is the device's business: ICU
// on desktop, the browser's Intl.NumberFormat on the web.
#pragma once

#include <string>
#include <string_view>

namespace engine {

struct NumberSymbols {
  std::string minus = "-";
  std::string group = ",";
};

// The grouping and minus signs of a locale ("ru", "pt", "zh_TW", "zh-Hant"); the root signs
// ("-", ",") for one the device does not know.
NumberSymbols NumberSymbolsOf(std::string_view locale);

}  // namespace engine
