/*
 * Tests the SDL side of the window in three layers. Hand-made SDL events go through the
 * translator, which remembers the current press, the tracked finger and the paused state, and
 * turns raw input into the game's events in drawable pixels. The URL check is tested as a plain
 * predicate. Then a real window is opened headless to draw a frame, deliver an event and be closed
 * and opened again.
 */
#include "platform/app_window.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <deque>
#include <vector>

#include "headless.h"
#include "platform/sdl/sdl_event_translator.h"
#include "platform/sdl/web_url.h"

namespace engine {
namespace {

using Type = WindowEvent::Type;
// The translator is built for this window; mouse, key and window events carry the ID, so an event
// for another one can be told apart.
constexpr Uint32 kWindow = 7;

// A real mouse is 0 here. SDL_TOUCH_MOUSEID as the source marks a mouse event that SDL made up
// from a touch.
SDL_Event Button(Uint32 type, int button, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.windowID = kWindow;
  e.button.which = which;
  e.button.button = static_cast<Uint8>(button);
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event Motion(int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.windowID = kWindow;
  e.motion.which = which;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, unlike mouse positions, which
// are in window units.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, bool repeat = false) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.windowID = kWindow;
  e.key.repeat = repeat ? 1 : 0;
  e.key.keysym.sym = key;
  return e;
}

SDL_Event Window(Uint8 event, Uint32 window = kWindow) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = window;
  e.window.event = event;
  return e;
}

SDL_Event Plain(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// The part of a WindowEvent that the cases compare. Coordinates default to 0, so an expected
// {Type::Back} also requires that the event carries no position.
struct Seen {
  Type type;
  float x = 0, y = 0;
  bool operator==(const Seen& o) const { return type == o.type && x == o.x && y == o.y; }
};

// Lets GoogleTest print readable values when two lists differ.
std::ostream& operator<<(std::ostream& os, const Seen& s) {
  return os << static_cast<int>(s.type) << "@" << s.x << "," << s.y;
}

// A 100 x 200 window drawn at twice its size, as on a high-DPI screen.
std::vector<Seen> Translate(const std::vector<SDL_Event>& events) {
  // One translator serves the whole sequence, because a later event depends on the earlier ones,
  // and a new one for each call keeps a press or pause from leaking into the next case.
  SdlEventTranslator translator(kWindow);
  // Window size first, then drawable size. A mouse position of (10, 20) is doubled to (20, 40),
  // while a finger at (0.5, 0.25) becomes (0.5 * 200, 0.25 * 400) = (100, 100).
  const SdlWindowMetrics metrics{100, 200, 200, 400};
  std::deque<WindowEvent> out;
  for (const SDL_Event& e : events) translator.Translate(e, metrics, out);
  std::vector<Seen> seen;
  for (const WindowEvent& e : out) seen.push_back({e.type, e.pixel.x, e.pixel.y});
  return seen;
}

TEST(SdlEventTranslator, MapsEventsToTheGamesOwn) {
  struct Case {
    const char* name;
    std::vector<SDL_Event> events;
    std::vector<Seen> expected;
  };
  // Several cases depend on memory between events. The second finger is ignored even while it
  // moves and lifts, minimising followed by going to the background gives one pause, and losing
  // focus ends a drag with a release at its last position, sent before FocusLost, after which the
  // real release is dropped.
  const Case cases[] = {
      {"left button press, drag and release in drawable pixels",
       {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 20), Motion(15, 25),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 16, 26)},
       {{Type::PointerDown, 20, 40}, {Type::PointerMove, 30, 50}, {Type::PointerUp, 32, 52}}},
      {"moves without a press and other buttons are ignored",
       {Motion(5, 5), Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 1, 1), Motion(6, 6),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 1, 1), Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 1, 1)},
       {}},
      {"touch copies of mouse events are dropped, the finger is used",
       {Finger(SDL_FINGERDOWN, 3, 0.5f, 0.25f),
        Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 50, 50, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f), Motion(50, 100, SDL_TOUCH_MOUSEID),
        Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 50, 100, SDL_TOUCH_MOUSEID)},
       {{Type::PointerDown, 100, 100}, {Type::PointerMove, 100, 200}, {Type::PointerUp, 100, 200}}},
      {"only the first finger is tracked",
       {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f), Finger(SDL_FINGERDOWN, 2, 0.9f, 0.9f),
        Finger(SDL_FINGERMOTION, 2, 0.8f, 0.8f), Finger(SDL_FINGERUP, 2, 0.8f, 0.8f),
        Finger(SDL_FINGERUP, 1, 0.2f, 0.2f)},
       {{Type::PointerDown, 20, 40}, {Type::PointerUp, 40, 80}}},
      {"fingers made up from the mouse are dropped",
       {Finger(SDL_FINGERDOWN, 1, 0.1f, 0.1f, SDL_MOUSE_TOUCHID)},
       {}},
      {"escape and the phone's back key, not their repeats",
       {Key(SDLK_ESCAPE), Key(SDLK_ESCAPE, true), Key(SDLK_AC_BACK), Key(SDLK_a)},
       {{Type::Back}, {Type::Back}}},
      {"quit and closing the window",
       {Plain(SDL_QUIT), Window(SDL_WINDOWEVENT_CLOSE)},
       {{Type::Quit}, {Type::Quit}}},
      {"minimise and background pause once, restore resumes once",
       {Window(SDL_WINDOWEVENT_MINIMIZED), Plain(SDL_APP_WILLENTERBACKGROUND),
        Window(SDL_WINDOWEVENT_RESTORED), Plain(SDL_APP_DIDENTERFOREGROUND),
        Window(SDL_WINDOWEVENT_RESTORED)},
       {{Type::Pause}, {Type::Resume}}},
      {"focus",
       {Window(SDL_WINDOWEVENT_FOCUS_LOST), Window(SDL_WINDOWEVENT_FOCUS_GAINED)},
       {{Type::FocusLost}, {Type::FocusGained}}},
      {"losing focus mid-drag ends the press where it was",
       {Button(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 10, 10), Motion(20, 20),
        Window(SDL_WINDOWEVENT_FOCUS_LOST), Motion(30, 30),
        Button(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 30)},
       {{Type::PointerDown, 20, 20},
        {Type::PointerMove, 40, 40},
        {Type::PointerUp, 40, 40},
        {Type::FocusLost}}},
      {"size changes report the drawable size",
       {Window(SDL_WINDOWEVENT_SIZE_CHANGED)},
       {{Type::Resized, 200, 400}}},
      {"other windows are ignored", {Window(SDL_WINDOWEVENT_CLOSE, kWindow + 1)}, {}},
  };
  // The lists are compared whole, so an extra event fails a case just as a missing one does.
  for (const Case& c : cases) EXPECT_EQ(Translate(c.events), c.expected) << c.name;
}

TEST(WebUrl, OnlyWebAddressesAreOpened) {
  struct Case {
    const char* url;
    bool accepted;
  };
  const Case cases[] = {
      {"https://example.com", true},
      {"http://example.com/path?q=1#top", true},
      {"HTTPS://Example.com", true},
      {"https://user@example.com:8080/", true},
      {"https://[::1]:8080/", true},
      {"https://example.com/a%20b", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"market://details?id=x", false},
      {"https://", false},
      {"https:///path", false},
      {"https://:80/", false},
      {"https://exa mple.com", false},
      {"https://example.com/\n", false},
      {"https://example.com/\"quoted\"", false},
      {"https://例え.jp", false},
      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsWebUrl(c.url), c.accepted) << c.url;
}

TEST(SdlAppWindow, OpensHeadlessDrawsAndReportsEvents) {
  // Has to come before the window is created, because SDL chooses its video driver when the video
  // subsystem starts.
  UseHeadlessSdl();
  std::string error;
  std::unique_ptr<AppWindow> window = CreateSdlAppWindow("Trio test", 405, 720, error);
  ASSERT_NE(window, nullptr) << error;
  // Portrait, and no larger than asked.
  EXPECT_GT(window->PixelHeight(), window->PixelWidth());
  EXPECT_LE(window->PixelHeight(), 720);
  EXPECT_EQ(window->renderer().OutputWidth(), window->PixelWidth());
  window->SetTitle("Trio");

  WindowEvent ev;
  // Opening a window can queue events of its own. They are drained so that the next poll returns
  // the quit event pushed below.
  while (window->PollEvent(ev)) {
  }
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  ASSERT_TRUE(window->PollEvent(ev));
  EXPECT_EQ(ev.type, Type::Quit);

  Renderer& r = window->renderer();
  r.BeginFrame({0, 1, 0, 1});
  Bitmap frame;
  // Read between BeginFrame and EndFrame, while the cleared frame is still the current one.
  // Channel 1 is green, so the clear colour reads back as 255.
  ASSERT_TRUE(r.ReadPixels(frame));
  EXPECT_EQ(frame.width, window->PixelWidth());
  EXPECT_EQ(frame.At(1, 1)[1], 255);
  r.EndFrame();

  EXPECT_FALSE(window->OpenUrl("file:///etc/passwd"));

  // A texture kept after the window is gone is harmless.
  Bitmap white(2, 2);
  std::shared_ptr<Texture> texture = r.CreateTexture(white);
  ASSERT_NE(texture, nullptr);
  // The window goes first on purpose. SDL destroys a renderer's textures along with it, so
  // releasing the texture afterwards must not destroy it a second time. The reference r is dead
  // from here on.
  window.reset();
  texture.reset();

  // The video subsystem starts again for a second window.
  window = CreateSdlAppWindow("again", 200, 300, error);
  EXPECT_NE(window, nullptr) << error;
}

// A width of 0 is enough to be refused, even with a valid height, and the reason is put into the
// error string.
TEST(SdlAppWindow, RefusesASizeThatIsNotPositive) {
  std::string error;
  EXPECT_EQ(CreateSdlAppWindow("t", 0, 100, error), nullptr);
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace engine
