// What a frame read back from the graphics device needs before it is a picture of its own:
// blending over an opaque clear keeps the frame opaque, though integer blending can leave 253 or
// 254 behind (faint holes in a screenshot); over a transparent clear a blended colour comes out
// premultiplied by its coverage and is divided back.
#pragma once

#include "platform/render/bitmap.h"

namespace engine {

void FinishReadback(Bitmap& frame, bool opaqueFrame);

}  // namespace engine
