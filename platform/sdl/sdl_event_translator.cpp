/*
 * Translates SDL events into the engine's window events and appends them to the caller's queue; an
 * event may add none, one or two. Mouse and fingers share a single pointer: whichever presses
 * first holds it until it is released or cancelled, and the others are ignored meanwhile. So a
 * PointerDown is always closed by a PointerUp before the next one. Pause and Resume pass through a
 * flag that drops repeats.
 */
#include "platform/sdl/sdl_event_translator.h"

#include <SDL2/SDL.h>

namespace engine {

namespace {

using Type = WindowEvent::Type;

// Mouse positions come in window units, which differ from pixels on high-DPI displays: with a
// window 400 wide and 800 pixels across, x = 100 becomes 200. A zero window size falls back to a
// ratio of 1 instead of dividing by zero.
Vec2 WindowToPixels(int x, int y, const SdlWindowMetrics& m) {
  const float sx = m.windowWidth > 0 ? static_cast<float>(m.pixelWidth) / m.windowWidth : 1.0f;
  const float sy = m.windowHeight > 0 ? static_cast<float>(m.pixelHeight) / m.windowHeight : 1.0f;
  return {static_cast<float>(x) * sx, static_cast<float>(y) * sy};
}

// Finger positions are fractions of the window.
Vec2 FingerToPixels(float x, float y, const SdlWindowMetrics& m) {
  return {x * static_cast<float>(m.pixelWidth), y * static_cast<float>(m.pixelHeight)};
}

}  // namespace

// Callers check that nothing is tracked first; a press during another would leave the earlier one
// without its PointerUp.
void SdlEventTranslator::Press(Tracking by, Vec2 pixel, std::deque<WindowEvent>& out) {
  tracking_ = by;
  lastPixel_ = pixel;
  out.push_back({Type::PointerDown, pixel});
}

void SdlEventTranslator::Release(Vec2 pixel, std::deque<WindowEvent>& out) {
  tracking_ = Tracking::None;
  lastPixel_ = pixel;
  out.push_back({Type::PointerUp, pixel});
}

// Ends a press with no release event to take a position from, so the last known one is used.
void SdlEventTranslator::CancelPress(std::deque<WindowEvent>& out) {
  if (tracking_ != Tracking::None) Release(lastPixel_, out);
}

// The press is cancelled first, so its PointerUp comes before Pause. Minimising and entering the
// background can both lead here, and only the first adds a Pause.
void SdlEventTranslator::Pause(std::deque<WindowEvent>& out) {
  CancelPress(out);
  if (paused_) return;
  paused_ = true;
  out.push_back({Type::Pause, {}});
}

void SdlEventTranslator::Resume(std::deque<WindowEvent>& out) {
  if (!paused_) return;
  paused_ = false;
  out.push_back({Type::Resume, {}});
}

void SdlEventTranslator::Translate(const SDL_Event& e, const SdlWindowMetrics& m,
                                   std::deque<WindowEvent>& out) {
  switch (e.type) {
    // Touches also arrive as synthesised mouse events; those copies are dropped and the
    // finger events used instead. Likewise fingers SDL makes up from the mouse.
    case SDL_MOUSEBUTTONDOWN:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (tracking_ == Tracking::None) Press(Tracking::Mouse, WindowToPixels(e.button.x, e.button.y, m), out);
      break;
    case SDL_MOUSEMOTION:
      // Movement without a tracked mouse press, such as hovering, adds nothing.
      if (e.motion.which == SDL_TOUCH_MOUSEID || tracking_ != Tracking::Mouse) break;
      lastPixel_ = WindowToPixels(e.motion.x, e.motion.y, m);
      out.push_back({Type::PointerMove, lastPixel_});
      break;
    case SDL_MOUSEBUTTONUP:
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
      if (tracking_ == Tracking::Mouse) Release(WindowToPixels(e.button.x, e.button.y, m), out);
      break;
    case SDL_FINGERDOWN:
      if (e.tfinger.touchId == SDL_MOUSE_TOUCHID || tracking_ != Tracking::None) break;
      // Later motion and lift events are matched against this id, so a second finger can neither
      // move nor end the press.
      fingerId_ = e.tfinger.fingerId;
      Press(Tracking::Finger, FingerToPixels(e.tfinger.x, e.tfinger.y, m), out);
      break;
    case SDL_FINGERMOTION:
      if (tracking_ != Tracking::Finger || e.tfinger.fingerId != fingerId_ ||
          e.tfinger.touchId == SDL_MOUSE_TOUCHID)
        break;
      lastPixel_ = FingerToPixels(e.tfinger.x, e.tfinger.y, m);
      out.push_back({Type::PointerMove, lastPixel_});
      break;
    case SDL_FINGERUP:
      if (tracking_ != Tracking::Finger || e.tfinger.fingerId != fingerId_ ||
          e.tfinger.touchId == SDL_MOUSE_TOUCHID)
        break;
      Release(FingerToPixels(e.tfinger.x, e.tfinger.y, m), out);
      break;
    case SDL_KEYDOWN:
      // Holding the key down gives one Back, not a stream of them.
      if (e.key.repeat) break;
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK)
        out.push_back({Type::Back, {}});
      break;
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      out.push_back({Type::Quit, {}});
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      Pause(out);
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      Resume(out);
      break;
    case SDL_WINDOWEVENT:
      if (!OurWindow(e.window.windowID)) break;
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          out.push_back({Type::Quit, {}});
          break;
        case SDL_WINDOWEVENT_MINIMIZED:
          Pause(out);
          break;
        case SDL_WINDOWEVENT_RESTORED:
          Resume(out);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          out.push_back({Type::FocusGained, {}});
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // The button may be let go while another window has the focus, so the press ends now; a
          // button-up that still arrives finds nothing tracked and is dropped.
          CancelPress(out);
          out.push_back({Type::FocusLost, {}});
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_DISPLAY_CHANGED:
          // The size is taken from the metrics, in pixels, as the event's own data is in window
          // units.
          out.push_back(
              {Type::Resized, {static_cast<float>(m.pixelWidth), static_cast<float>(m.pixelHeight)}});
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

}  // namespace engine
