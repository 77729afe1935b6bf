/*
 * Finishes pixels read back from the device in place, four bytes at a time.
 */
#include "platform/render/readback.h"

#include <algorithm>
#include <cstdint>

namespace engine {

void FinishReadback(Bitmap& frame, bool opaqueFrame) {
  for (size_t i = 0; i + 3 < frame.pixels.size(); i += 4) {
    uint8_t* p = &frame.pixels[i];
    if (opaqueFrame) {
      p[3] = 255;
    } else if (p[3] != 0 && p[3] != 255) {
      // Adding half the alpha rounds to nearest: 100 at alpha 200 becomes 128. The cap catches
      // colours above their alpha.
      for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>(std::min(255, (p[c] * 255 + p[3] / 2) / p[3]));
    }
  }
}

}  // namespace engine
