/*
 * Puts a SilentAudio over a temporary folder of stub clips and checks the music state, the
 * one-shot record and the log lines it leaves behind. A clip is named by its path without an
 * extension, and the stubs hold just four letters, so what counts here is whether a file can be
 * found. The log is shared by the whole process, so the fixture empties it before a test counts
 * lines in it.
 */
#include "platform/audio/silent_audio.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/temp_dir.h"

namespace engine {
namespace {

// Counts lines, not occurrences, so a line naming the text twice adds one. Callers pass the clip
// name with its quotes, which keeps a longer path that merely contains the name from matching.
size_t LogLinesMentioning(const std::string& text) {
  const auto& lines = DevLog::Recent();
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

class SilentAudioTest : public ::testing::Test {
 protected:
  SilentAudioTest() {
    dir_.Write("sounds/tune.wav", "RIFF");
    dir_.Write("sounds/other.wav", "RIFF");
    dir_.Write("sounds/ping.ogg", "OggS");
    DevLog::ClearRecent();
  }
  testing_support::TempDir dir_;
  // Has to stay below dir_, because members are built in declaration order and this one needs the
  // folder's path. The constructor body writes the clips afterwards, so they are found although
  // they did not exist when audio_ was built.
  SilentAudio audio_{Resources(dir_.path())};
};

TEST_F(SilentAudioTest, MusicFollowsPlayPauseAndStop) {
  audio_.SetMusicClip("sounds/tune");
  audio_.SetMusicLoop(true);
  EXPECT_FALSE(audio_.IsMusicPlaying());
  audio_.PauseMusic();  // nothing to pause
  EXPECT_FALSE(audio_.IsMusicPaused());

  audio_.PlayMusic();
  EXPECT_TRUE(audio_.IsMusicPlaying());
  EXPECT_TRUE(audio_.musicLoop());
  audio_.PauseMusic();
  EXPECT_FALSE(audio_.IsMusicPlaying());
  EXPECT_TRUE(audio_.IsMusicPaused());
  audio_.PlayMusic();  // resumes
  EXPECT_TRUE(audio_.IsMusicPlaying());
  EXPECT_FALSE(audio_.IsMusicPaused());

  audio_.PauseMusic();
  audio_.StopMusic();  // a stopped stream is no longer paused either
  EXPECT_FALSE(audio_.IsMusicPlaying());
  EXPECT_FALSE(audio_.IsMusicPaused());
  audio_.PlayMusic();
  EXPECT_TRUE(audio_.IsMusicPlaying());
}

TEST_F(SilentAudioTest, ANewClipStopsTheMusicAndTheSameClipDoesNot) {
  audio_.SetMusicClip("sounds/tune");
  audio_.PlayMusic();
  audio_.SetMusicClip("sounds/tune");
  EXPECT_TRUE(audio_.IsMusicPlaying());
  audio_.SetMusicClip("sounds/other");
  EXPECT_FALSE(audio_.IsMusicPlaying());
  EXPECT_EQ(audio_.musicClip(), "sounds/other");
}

TEST_F(SilentAudioTest, MusicWithoutAClipFileNeverStartsAndIsLoggedOnce) {
  audio_.PlayMusic();  // no clip at all
  EXPECT_FALSE(audio_.IsMusicPlaying());
  audio_.SetMusicClip("sounds/absent");
  audio_.PlayMusic();
  audio_.PlayMusic();
  EXPECT_FALSE(audio_.IsMusicPlaying());
  EXPECT_EQ(LogLinesMentioning("\"sounds/absent\""), 1u);
}

TEST_F(SilentAudioTest, MutingKeepsTheMusicPlaying) {
  audio_.SetMusicMute(true);  // muted before it starts, as under a start cover
  audio_.SetMusicClip("sounds/tune");
  audio_.PlayMusic();
  EXPECT_TRUE(audio_.IsMusicPlaying());
  EXPECT_TRUE(audio_.IsMusicMuted());
  audio_.SetMusicMute(false);
  EXPECT_FALSE(audio_.IsMusicMuted());
  EXPECT_TRUE(audio_.IsMusicPlaying());
}

TEST_F(SilentAudioTest, OneShotsPlayOnlyClipsThatExist) {
  struct Case {
    const char* path;
    bool plays;
  };
  const Case cases[] = {
      {"sounds/tune", true},     {"sounds/ping", true},  // .wav and .ogg
      {"sounds/absent", false},  {"sounds", false},      // a folder is no clip
      {"../sounds/tune", false}, {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(audio_.PlayOneShot(c.path), c.plays) << c.path;
  const std::deque<std::string> played{"sounds/tune", "sounds/ping"};
  EXPECT_EQ(audio_.oneShots(), played);
  EXPECT_FALSE(audio_.IsMusicPlaying());  // effects leave the music source alone

  // The table above already asked for this clip once, so the repeat must add no second line.
  audio_.PlayOneShot("sounds/absent");
  EXPECT_EQ(LogLinesMentioning("\"sounds/absent\""), 1u);
}

TEST_F(SilentAudioTest, TheRecordKeepsTheNewestOneShots) {
  for (size_t i = 0; i < SilentAudio::kRecordedOneShots; ++i) audio_.PlayOneShot("sounds/tune");
  // One more than the record holds: the size stays at the limit and the oldest entry gives way to
  // this one.
  audio_.PlayOneShot("sounds/ping");
  ASSERT_EQ(audio_.oneShots().size(), SilentAudio::kRecordedOneShots);
  EXPECT_EQ(audio_.oneShots().back(), "sounds/ping");
  audio_.ClearOneShots();
  EXPECT_TRUE(audio_.oneShots().empty());
}

}  // namespace
}  // namespace engine
