#include "platform/audio/silent_audio.h"

#include "platform/log/dev_log.h"

namespace engine {

SilentAudio::SilentAudio(Resources resources) : resources_(std::move(resources)) {}

bool SilentAudio::ClipExists(std::string_view resourcePath, std::string_view what) {
  // A clip found once stays playable, as the real device keeps the clip it loaded; looking for
  // its file again would cost a search of the disk on every effect.
  if (found_.find(resourcePath) != found_.end()) return true;
  if (resources_.FindFile(resourcePath, {".wav", ".ogg"})) {
    found_.emplace(resourcePath);
    return true;
  }
  if (reported_.insert(std::string(resourcePath)).second)
    DevLog::Write("audio: no " + std::string(what) + " clip \"" + std::string(resourcePath) + "\"");
  return false;
}

void SilentAudio::SetMusicClip(std::string_view resourcePath) {
  if (resourcePath == musicClip_) return;
  // A new clip replaces the old one, which stops with it.
  musicClip_ = std::string(resourcePath);
  playing_ = paused_ = false;
}

void SilentAudio::SetMusicLoop(bool loop) { musicLoop_ = loop; }

void SilentAudio::PlayMusic() {
  if (playing_) {
    paused_ = false;
    return;
  }
  if (musicClip_.empty() || !ClipExists(musicClip_, "music")) return;
  playing_ = true;
  paused_ = false;
  DevLog::Write("audio: music \"" + musicClip_ + "\" starts");
}

void SilentAudio::StopMusic() {
  if (playing_) DevLog::Write("audio: music \"" + musicClip_ + "\" stops");
  playing_ = paused_ = false;
}

void SilentAudio::PauseMusic() {
  if (playing_) paused_ = true;
}

void SilentAudio::SetMusicMute(bool mute) { muted_ = mute; }

bool SilentAudio::PlayOneShot(std::string_view resourcePath) {
  if (!ClipExists(resourcePath, "effect")) return false;
  if (oneShots_.size() == kRecordedOneShots) oneShots_.pop_front();
  oneShots_.emplace_back(resourcePath);
  return true;
}

}  // namespace engine
