/*
 * Asks ICU for a locale's grouping separator and minus sign and returns them as UTF-8. When ICU
 * reports a failure, or gives an empty symbol, the defaults of NumberSymbols stay in place.
 */
#include <unicode/dcfmtsym.h>
#include <unicode/locid.h>

#include "platform/log/dev_log.h"
#include "platform/number_symbols.h"

namespace engine {

NumberSymbols NumberSymbolsOf(std::string_view locale) {
  NumberSymbols symbols;
  // ICU calls do nothing when handed a status that already holds a failure, so it must start as
  // U_ZERO_ERROR.
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols icu(icu::Locale(std::string(locale).c_str()), status);
  if (U_FAILURE(status)) {
    DevLog::Write("number format: no symbols for locale \"" + std::string(locale) + "\": " + u_errorName(status));
    return symbols;
  }
  std::string group, minus;
  icu.getConstSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol).toUTF8String(group);
  icu.getConstSymbol(icu::DecimalFormatSymbols::kMinusSignSymbol).toUTF8String(minus);
  if (!group.empty()) symbols.group = group;
  if (!minus.empty()) symbols.minus = minus;
  return symbols;
}

}  // namespace engine
