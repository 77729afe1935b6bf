// What the events of a window mean to the running game, the same for every backend: presses
// in the canvas margins touch nothing, the back key, pause, focus and quit notices, and a new
// window shape refits the canvas.
#pragma once

#include "platform/app_window.h"
#include "platform/scene/runtime.h"
#include "platform/world.h"

namespace trio {

// The canvas for the window's present shape.
void FitCanvasTo(engine::World& world, const engine::AppWindow& window);

// Hands one event to the game.
void DispatchWindowEvent(const engine::WindowEvent& event, engine::World& world, engine::Runtime& runtime,
                         const engine::AppWindow& window);

}  // namespace trio
