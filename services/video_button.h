// A page's free-video button: its countdown text (the time to the next free video, or "Free!"
// once one waits, in the language's font) and the tip animation of its icon while a video
// waits. The pages that carry one (the colour-link level select, the skins, the records) hold
// one of these and forward nothing: it listens to the video timer and the language itself.
#pragma once

#include <functional>
#include <string>

#include "core/event_list.h"
#include "ui/video_tip.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class VideoButton {
 public:
  VideoButton() = default;
  VideoButton(const VideoButton&) = delete;
  VideoButton& operator=(const VideoButton&) = delete;
  ~VideoButton() { Unsubscribe(); }

  // Either may be null (a template without them): that part then does nothing. `onChanged`
  // runs after the countdown's text changed (a page that fits its text to the button).
  void Bind(engine::Node* icon, engine::Text* countdown, std::function<void(engine::Node*)> onChanged = {});
  // Follows the video timer and the language until Unsubscribe (or the end).
  void Subscribe();
  void Unsubscribe();

  // The timer's tick: the countdown shown, the tip played while a video waits.
  void OnRefresh(const std::string& timer, bool isWatch);
  // Shows the countdown; set only when it changes, since the timer ticks every frame.
  void ShowTimer();
  // The page opens: while a video waits, "Free!" and the tip.
  void ShowIfWaiting();
  // The page goes: the tip stops where it stands.
  void Kill() { m_tip.Kill(); }

 private:
  engine::Node* m_icon = nullptr;
  engine::Text* m_countdown = nullptr;
  std::function<void(engine::Node*)> m_onChanged;
  std::string m_timer;
  VideoTip m_tip;
  EventToken m_timerToken = 0;
  EventToken m_languageToken = 0;
  bool m_subscribed = false;
};

}  // namespace trio
