/*
 * Drives the SDL_mixer audio device for real and checks its volumes, music states and one-shot
 * effects. The fixture opens a device on the shipped assets before each of its tests, and since a
 * second one is refused while that is open, a test that wants other files releases audio_ first.
 * Outcomes are read from return values, from the mixer's own volume state and from the recent log,
 * which is shared and so is cleared during set-up.
 */
#include "platform/audio/sdl_mixer_audio.h"

#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/log/dev_log.h"
#include "platform/temp_dir.h"

namespace engine {
namespace {

size_t LogLinesMentioning(const std::string& text) {
  const auto& lines = DevLog::Recent();
  return static_cast<size_t>(std::count_if(
      lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; }));
}

// Runs against SDL's dummy output, which mixes in real time without a sound card.
class SdlMixerAudioTest : public ::testing::Test {
 protected:
  // SDL reads the driver name when audio is initialised, so it has to be set before the device is
  // created; the 1 replaces a value already in the environment.
  void SetUp() override {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    DevLog::ClearRecent();
    dir_.Write("sounds/tune.wav", "RIFF, but no WAVE after it");
    dir_.Write("sounds/broken.wav", "not a sound at all");
    std::string error;
    audio_ = CreateSdlMixerAudio(Resources(TRIO_SOURCE_ASSETS), error);
    // A skip in SetUp keeps the test body from running, so the tests can use audio_ without a null
    // check.
    if (!audio_) GTEST_SKIP() << "no audio device: " << error;
  }
  // Declared before audio_ and therefore destroyed after it, so the files outlast a device that
  // reads them.
  testing_support::TempDir dir_;
  std::unique_ptr<SdlMixerAudio> audio_;
};

// 0.55 x 128 is 70.4, giving 70; 0.004 gives 0.512, which rounds to 1, and 0.003 gives 0.384,
// which rounds to 0. NaN counts as silence.
TEST(SdlMixerVolume, AGainIsTheNearestOf128StepsClampedToTheScale) {
  const struct {
    float gain;
    int volume;
  } cases[] = {{1.0f, 128}, {0.55f, 70}, {0.5f, 64},  {0.004f, 1},       {0.003f, 0},
               {0.0f, 0},   {-0.5f, 0},  {1.5f, 128}, {std::nanf(""), 0}};
  for (const auto& c : cases) EXPECT_EQ(SdlMixerAudio::MixerVolume(c.gain), c.volume) << c.gain;
}

TEST_F(SdlMixerAudioTest, VolumesApplyWhilePlayingAndMutedMusicStaysSilent) {
  audio_->SetMusicClip("sounds/music_bg");
  audio_->SetMusicLoop(true);
  audio_->PlayMusic();
  audio_->SetMusicVolume(0.5f);
  audio_->SetEffectVolume(0.25f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 64);
  EXPECT_EQ(Mix_Volume(-1, -1), 32);  // the average over every channel
  audio_->SetMusicMute(true);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  // Remembered while muted: 0.75 x 128 = 96 takes effect when the mute ends.
  audio_->SetMusicVolume(0.75f);
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);  // still muted
  audio_->SetMusicMute(false);
  EXPECT_EQ(Mix_VolumeMusic(-1), 96);
  audio_->StopMusic();
}

TEST_F(SdlMixerAudioTest, PlaysAShippedClipAndNothingForAMissingOne) {
  EXPECT_TRUE(audio_->PlayOneShot("sounds/button"));
  EXPECT_TRUE(audio_->PlayOneShot("sounds/button"));  // the cached clip again
  EXPECT_FALSE(audio_->PlayOneShot("sounds/no_such_clip"));
  EXPECT_FALSE(audio_->PlayOneShot("sounds/no_such_clip"));
  EXPECT_FALSE(audio_->PlayOneShot("../assets/sounds/button"));
  EXPECT_EQ(LogLinesMentioning("\"sounds/no_such_clip\""), 1u);
}

TEST_F(SdlMixerAudioTest, AFileThatIsNoSoundPlaysNothing) {
  audio_.reset();  // one mixer device at a time
  std::string error;
  audio_ = CreateSdlMixerAudio(Resources(dir_.path()), error);
  ASSERT_NE(audio_, nullptr) << error;
  EXPECT_FALSE(audio_->PlayOneShot("sounds/broken"));
  EXPECT_FALSE(audio_->PlayOneShot("sounds/broken"));
  EXPECT_EQ(LogLinesMentioning("\"sounds/broken\""), 1u);
  audio_->SetMusicClip("sounds/tune");
  audio_->PlayMusic();
  EXPECT_FALSE(audio_->IsMusicPlaying());
}

TEST_F(SdlMixerAudioTest, EffectsOverlapBeyondTheChannelCount) {
  audio_->SetEffectLoop(false);
  // Nothing waits between the plays, so three times as many effects as channels start one straight
  // after another, and each must still report success.
  for (int i = 0; i < 3 * SdlMixerAudio::kEffectChannels; ++i)
    EXPECT_TRUE(audio_->PlayOneShot(i % 2 ? "sounds/item_bomb" : "sounds/victory")) << i;
}

TEST_F(SdlMixerAudioTest, MusicFollowsPlayPauseMuteAndStop) {
  audio_->SetMusicClip("sounds/music_bg");
  audio_->SetMusicLoop(true);
  audio_->PlayMusic();
  EXPECT_TRUE(audio_->IsMusicPlaying());
  audio_->PauseMusic();
  EXPECT_FALSE(audio_->IsMusicPlaying());
  audio_->PlayMusic();  // resumes
  EXPECT_TRUE(audio_->IsMusicPlaying());

  audio_->SetMusicMute(true);
  EXPECT_TRUE(audio_->IsMusicMuted());
  // Mute acts on the volume and not on playback, so muted music still counts as playing.
  EXPECT_TRUE(audio_->IsMusicPlaying());
  EXPECT_TRUE(audio_->PlayOneShot("sounds/coin"));  // effects are not muted with the music
  audio_->SetMusicMute(false);
  EXPECT_FALSE(audio_->IsMusicMuted());

  audio_->PauseMusic();
  // The stop has to clear the pause as well, or the next PlayMusic would try to resume music that
  // is gone.
  audio_->StopMusic();
  EXPECT_FALSE(audio_->IsMusicPlaying());
  audio_->PlayMusic();  // a stop after a pause still starts again
  EXPECT_TRUE(audio_->IsMusicPlaying());

  audio_->SetMusicClip("sounds/no_such_music");  // another clip stops the old one
  EXPECT_FALSE(audio_->IsMusicPlaying());
  audio_->PlayMusic();
  EXPECT_FALSE(audio_->IsMusicPlaying());
  EXPECT_EQ(LogLinesMentioning("\"sounds/no_such_music\""), 1u);
}

TEST_F(SdlMixerAudioTest, OnlyOneDeviceOpensAtATime) {
  std::string error;
  EXPECT_EQ(CreateSdlMixerAudio(Resources(TRIO_SOURCE_ASSETS), error), nullptr);
  EXPECT_NE(error.find("already open"), std::string::npos) << error;
  audio_.reset();
  // Emptied so that a message printed below can only come from the second attempt.
  error.clear();
  audio_ = CreateSdlMixerAudio(Resources(TRIO_SOURCE_ASSETS), error);
  ASSERT_NE(audio_, nullptr) << error;
  EXPECT_TRUE(audio_->PlayOneShot("sounds/click_1"));
}

}  // namespace
}  // namespace engine
