/*
 * Translates window events into calls on the world's input router and the runtime. Pointer
 * positions arrive in pixels and go through the runtime's PixelToCanvas first. FitCanvasTo stores
 * the canvas size in the world, where the margin test for presses reads it, so a resize changes
 * which later presses count.
 */
#include "app/window_events.h"

#include "app/world_setup.h"
#include "platform/input/input_router.h"
#include "platform/render/canvas_fit.h"

namespace trio {

void FitCanvasTo(engine::World& world, const engine::AppWindow& window) {
  const engine::Vec2 canvas = engine::WindowCanvasSize(
      window.PixelWidth(), window.PixelHeight(), {static_cast<float>(kCanvasWidth), static_cast<float>(kCanvasHeight)});
  world.canvasWidth = canvas.x;
  world.canvasHeight = canvas.y;
}

void DispatchWindowEvent(const engine::WindowEvent& event, engine::World& world, engine::Runtime& runtime,
                         const engine::AppWindow& window) {
  using T = engine::WindowEvent::Type;
  switch (event.type) {
    case T::PointerDown: {
      // A press in the margins beside the canvas touches nothing.
      const engine::Vec2 at = runtime.PixelToCanvas(event.pixel);
      if (engine::OnCanvas(at, world.canvasWidth, world.canvasHeight)) world.input->PointerDown(at);
      break;
    }
    // Moves and releases skip the margin test that presses get: a drag begun on the canvas may
    // leave it, and its release must still reach the router.
    case T::PointerMove:
      world.input->PointerMove(runtime.PixelToCanvas(event.pixel));
      break;
    case T::PointerUp:
      world.input->PointerUp(runtime.PixelToCanvas(event.pixel));
      break;
    case T::Back:
      world.input->BackKey();
      break;
    case T::Quit:
      runtime.Quit();
      break;
    case T::Pause:
      runtime.NotifyPause(true);
      break;
    case T::Resume:
      runtime.NotifyPause(false);
      break;
    case T::FocusLost:
      runtime.NotifyFocus(false);
      break;
    case T::FocusGained:
      runtime.NotifyFocus(true);
      break;
    case T::Resized:
      FitCanvasTo(world, window);
      break;
  }
}

}  // namespace trio
