// Board texts come from the tables and the save file: the colour-link map text and the saved
// number-merge board must take any bytes without crashing.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "games/link/link_maps.h"
#include "games/merge/m001.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  (void)trio::ParseLinkMaps(text);
  (void)trio::M001::ParseMap(text);
  (void)trio::M001::ParseLife(text);
  return 0;
}
