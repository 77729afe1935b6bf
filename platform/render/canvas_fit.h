// How the portrait design canvas sits in a window of any shape. The canvas always fits whole:
// it is scaled by the smaller of the width and height ratios and centred. A window taller than
// the design gets a taller canvas (more background above and below, the bars anchored to the
// edges); a wider one keeps the design's height and shows the background at the sides, where
// nothing but window-filling backgrounds is drawn.
#pragma once

#include <optional>

#include "platform/geometry.h"
#include "platform/render/draw_list.h"

namespace engine {

// The canvas for a window of `pixelW` x `pixelH`: the design's width, and its height or more.
Vec2 WindowCanvasSize(int pixelW, int pixelH, Vec2 design);

// The design canvas (y up, origin bottom-left, `canvasW` x `canvasH` units) drawn into
// `pixelW` x `pixelH` pixels (y down), whole and centred.
DrawContext MakeCanvasContext(int pixelW, int pixelH, float canvasW, float canvasH);

// Whether a canvas point lies on the canvas (not in a margin beside it).
bool OnCanvas(Vec2 canvasPoint, float canvasW, float canvasH);

}  // namespace engine
