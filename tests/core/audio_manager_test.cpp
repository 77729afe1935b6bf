/*
 * Checks the audio manager against a silent device that records clips, volumes and flags instead
 * of making sound, with an in-memory store behind the switches. The fixture builds the world
 * first; a test then attaches a manager to a node and starts it, and that start reads the stored
 * switches, sets the volumes and begins the music if its switch is on. Effects go from an id
 * through the sound table to a clip path, which the device lists as a one-shot. The manager's
 * instance pointer, the sound tables and the recent log are static, so they outlast a single
 * manager and have to be reset or released between tests.
 */
#include "core/audio_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "core/configs.h"
#include "platform/audio/silent_audio.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/store/memory_store.h"
#include "platform/templates/component_registry.h"
#include "platform/world.h"

namespace trio {
namespace {

// A world with an in-memory store and the silent device over the shipped assets, and a small
// sound table of its own.
class AudioManagerTest : public ::testing::Test {
 protected:
  // The world takes ownership of the device, so its raw pointer is taken before the move; the
  // tests need the concrete type for the recorded state that they read back.
  AudioManagerTest() {
    world_.resources = std::make_unique<engine::Resources>(TRIO_SOURCE_ASSETS);
    world_.store = std::make_unique<engine::MemoryStore>();
    auto audio = std::make_unique<engine::SilentAudio>(engine::Resources(TRIO_SOURCE_ASSETS));
    audio_ = audio.get();
    world_.audio = std::move(audio);
    // The tables are static: clearing first keeps records left by another test out of this one's
    // three.
    Configs::Clear();
    Configs::TSounds.Put("sound_eff_button", {"sound_eff_button", "sounds/button"});
    Configs::TSounds.Put("sound_eff_coin", {"sound_eff_coin", "sounds/coin"});
    // This record exists but its clip does not, which is a different failure from an id with no
    // record.
    Configs::TSounds.Put("sound_eff_lost", {"sound_eff_lost", "sounds/not_shipped"});
    engine::DevLog::ClearRecent();
  }
  ~AudioManagerTest() override { Configs::Clear(); }

  // Creates a manager as the main scene does: attached (Awake), then started (Init).
  AudioManager* Create(engine::Node& node) {
    // The node holds the manager, so the returned pointer is good only until the component is
    // removed or the node is destroyed.
    AudioManager* manager = node.AddComponent<AudioManager>("sounds/music_bg", true);
    manager->Start();
    return manager;
  }

  engine::KeyValueStore& store() { return *world_.store; }

  // Members are destroyed in reverse order: the node goes first, and its manager, which stops the
  // music as it goes, still finds the device and store in the world.
  engine::World world_;
  engine::SilentAudio* audio_ = nullptr;
  engine::Node node_{"audio"};
};

TEST_F(AudioManagerTest, AFreshInstallHasBothSwitchesOnAndPlaysTheLoopingMusic) {
  AudioManager* manager = Create(node_);
  EXPECT_EQ(AudioManager::GetInstance(), manager);
  EXPECT_EQ(manager->Switch_bg(), 1);
  EXPECT_EQ(manager->Switch_eff(), 1);
  EXPECT_TRUE(audio_->IsMusicPlaying());
  EXPECT_EQ(audio_->musicClip(), "sounds/music_bg");
  EXPECT_TRUE(audio_->musicLoop());
  EXPECT_FALSE(store().HasKey("LocalData_Music"));  // reading writes nothing
}

// The device starts at full volume, and since the effect volume lies below 1, the effect check can
// pass only if the manager wrote it.
TEST_F(AudioManagerTest, SetsTheMixVolumesOnTheDevice) {
  audio_->SetMusicVolume(1.0f);
  audio_->SetEffectVolume(1.0f);
  Create(node_);
  EXPECT_EQ(audio_->musicVolume(), AudioManager::kMusicVolume);
  EXPECT_EQ(audio_->effectVolume(), AudioManager::kEffectVolume);
  EXPECT_LT(AudioManager::kEffectVolume, 1.0f);  // headroom for effects that overlap
}

TEST_F(AudioManagerTest, InitReadsTheStoredSwitches) {
  struct Case {
    int music, effect;  // -1: not stored (-5 for the music: stored, impossible)
    int musicRead, effectRead;
    bool musicPlays;
    size_t logLines;  // a switch neither 0 nor 1 reads as on, logged
  };
  // For example, {2, 0, 1, 0, true, 1}: the stored music value 2 reads as 1, so the music plays
  // and one line is logged, while the effect value 0 is valid, stays off and adds no line.
  const Case cases[] = {{1, 1, 1, 1, true, 0},  {0, 1, 0, 1, false, 0}, {2, 0, 1, 0, true, 1},
                        {1, 7, 1, 1, true, 1},  {-1, 0, 1, 0, true, 0}, {0, -1, 0, 1, false, 0},
                        {-5, -1, 1, 1, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.music) + "/" + std::to_string(c.effect));
    // Without this, a case that stores nothing would read the previous case's value: the fifth
    // would find the 1 stored by the fourth.
    store().DeleteAll();
    engine::DevLog::ClearRecent();
    // Only -1 means absent here, so that -5 really reaches the store; the effect column has no
    // such case and skips every negative.
    if (c.music != -1) store().SetInt("LocalData_Music", c.music);
    if (c.effect >= 0) store().SetInt("LocalData_Effect", c.effect);
    audio_->StopMusic();
    // A node per case gives each one a fresh manager that reads the store anew, gone again before
    // the next case begins.
    engine::Node node("audio");
    AudioManager* manager = Create(node);
    EXPECT_EQ(manager->Switch_bg(), c.musicRead);
    EXPECT_EQ(manager->Switch_eff(), c.effectRead);
    EXPECT_EQ(audio_->IsMusicPlaying(), c.musicPlays);
    // Only lines naming one of the two keys count, so other messages logged at start do not
    // disturb the number.
    size_t named = 0;
    for (const std::string& line : engine::DevLog::Recent())
      if (line.find("LocalData_Music") != std::string::npos || line.find("LocalData_Effect") != std::string::npos)
        ++named;
    EXPECT_EQ(named, c.logLines);
  }
}

TEST_F(AudioManagerTest, EffectsPlayOnceEachAndOverlap) {
  AudioManager* manager = Create(node_);
  // Looping is switched on beforehand so that the final check shows the manager turning it off.
  audio_->SetEffectLoop(true);
  manager->PlayEffect("sound_eff_button");
  manager->PlayEffect("sound_eff_coin");
  const std::deque<std::string> played{"sounds/button", "sounds/coin"};
  EXPECT_EQ(audio_->oneShots(), played);
  EXPECT_FALSE(audio_->effectLoop());
}

TEST_F(AudioManagerTest, WithTheEffectSwitchOffNothingPlaysAndTheMusicGoesOn) {
  AudioManager* manager = Create(node_);
  manager->SetEffectSwitch(0);
  // The fallback of -1 tells a stored 0 from a key that was never written.
  EXPECT_EQ(store().GetInt("LocalData_Effect", -1), 0);
  manager->PlayEffect("sound_eff_button");
  EXPECT_TRUE(audio_->oneShots().empty());
  EXPECT_TRUE(audio_->IsMusicPlaying());

  manager->SetEffectSwitch(2);  // any value but 1 is off
  manager->PlayEffect("sound_eff_button");
  EXPECT_TRUE(audio_->oneShots().empty());

  manager->SetEffectSwitch(1);
  EXPECT_EQ(store().GetInt("LocalData_Effect", -1), 1);
  manager->PlayEffect("sound_eff_button");
  // Exactly one: the two requests made while the switch was off were dropped, not held back for
  // later.
  EXPECT_EQ(audio_->oneShots().size(), 1u);
}

TEST_F(AudioManagerTest, AnIdWithoutARecordOrAClipPlaysNothing) {
  AudioManager* manager = Create(node_);
  // The unknown id is asked for twice, yet the count below expects a single log line, so a
  // repeated request must not log again.
  for (const char* id : {"sound_eff_unknown", "sound_eff_unknown", "", "sound_eff_lost"})
    manager->PlayEffect(id);
  EXPECT_TRUE(audio_->oneShots().empty());
  EXPECT_TRUE(audio_->IsMusicPlaying());
  const auto& log = engine::DevLog::Recent();
  EXPECT_EQ(std::count_if(
                log.begin(), log.end(),
                [](const std::string& l) { return l.find("\"sound_eff_unknown\"") != std::string::npos; }),
            1);
}

TEST_F(AudioManagerTest, TheMusicSwitchIsStoredButLeavesTheMusicToItsCaller) {
  AudioManager* manager = Create(node_);
  manager->SetMusicSwitch(0);
  EXPECT_EQ(store().GetInt("LocalData_Music", -1), 0);
  EXPECT_TRUE(audio_->IsMusicPlaying());
  manager->StopBgMusic();  // what the settings do next
  EXPECT_FALSE(audio_->IsMusicPlaying());

  // Switching on is symmetrical: the value is stored, but silence lasts until the caller asks for
  // the music.
  manager->SetMusicSwitch(1);
  EXPECT_EQ(store().GetInt("LocalData_Music", -1), 1);
  EXPECT_FALSE(audio_->IsMusicPlaying());
  manager->PlayBgMusic();
  EXPECT_TRUE(audio_->IsMusicPlaying());

  manager->SetMusicSwitch(0);
  manager->PlayBgMusic();  // with the switch off, playing means stopping
  EXPECT_FALSE(audio_->IsMusicPlaying());
}

TEST_F(AudioManagerTest, PauseAndMuteActOnTheMusicSource) {
  AudioManager* manager = Create(node_);
  manager->PauseBgMusic();
  EXPECT_TRUE(audio_->IsMusicPaused());
  // Playing after a pause resumes the music; muting, by contrast, leaves it playing without sound.
  manager->PlayBgMusic();
  EXPECT_TRUE(audio_->IsMusicPlaying());
  manager->MuteBgMusic(true);
  EXPECT_TRUE(audio_->IsMusicMuted());
  EXPECT_TRUE(audio_->IsMusicPlaying());
  manager->MuteBgMusic(false);
  EXPECT_FALSE(audio_->IsMusicMuted());
}

TEST_F(AudioManagerTest, TheMainSceneCanMuteTheMusicBeforeTheManagerStarts) {
  // The main scene starts before its child: it finds the manager from Awake and mutes first.
  AudioManager* manager = node_.AddComponent<AudioManager>("sounds/music_bg", true);
  ASSERT_EQ(AudioManager::GetInstance(), manager);
  AudioManager::GetInstance()->MuteBgMusic(true);
  manager->Start();
  EXPECT_TRUE(audio_->IsMusicPlaying());
  EXPECT_TRUE(audio_->IsMusicMuted());
}

TEST_F(AudioManagerTest, TheSwitchesOutliveTheManager) {
  {
    engine::Node node("audio");
    AudioManager* manager = Create(node);
    // This only stores the value and leaves the music running, so the silence checked after the
    // block comes from the manager's destruction.
    manager->SetMusicSwitch(0);
    manager->SetEffectSwitch(0);
  }
  EXPECT_EQ(AudioManager::GetInstance(), nullptr);
  EXPECT_FALSE(audio_->IsMusicPlaying());  // the music went with its scene

  AudioManager* next = Create(node_);
  EXPECT_EQ(next->Switch_bg(), 0);
  EXPECT_EQ(next->Switch_eff(), 0);
  EXPECT_FALSE(audio_->IsMusicPlaying());
  next->PlayEffect("sound_eff_button");
  EXPECT_TRUE(audio_->oneShots().empty());
}

TEST_F(AudioManagerTest, TheInstanceIsTheNewestManagerUntilItGoes) {
  engine::Node oldNode("old");
  AudioManager* old = Create(oldNode);
  AudioManager* current = Create(node_);
  EXPECT_EQ(AudioManager::GetInstance(), current);

  // A manager that is no longer the instance must neither clear the pointer nor stop the music
  // when it goes; only the current one does both, as the last checks show.
  oldNode.RemoveComponent(old);  // the replaced scene goes: the new one keeps its music
  EXPECT_EQ(AudioManager::GetInstance(), current);
  EXPECT_TRUE(audio_->IsMusicPlaying());

  node_.RemoveComponent(current);
  EXPECT_EQ(AudioManager::GetInstance(), nullptr);
  EXPECT_FALSE(audio_->IsMusicPlaying());
}

TEST_F(AudioManagerTest, TheTemplateSetsTheMusicClipAndLooping) {
  RegisterAudioManagerComponent();
  const engine::ComponentFactory* factory = engine::ComponentRegistry::Find("AudioManager");
  ASSERT_NE(factory, nullptr);
  struct Case {
    const char* params;
    bool accepted;
    bool loop;
  };
  // The clip is required and must be a non-empty string; looping may be left out, which means
  // true, but must be a boolean when given.
  const Case cases[] = {
      {R"({"type": "AudioManager", "music": "sounds/music_bg", "loop": true})", true, true},
      {R"({"type": "AudioManager", "music": "sounds/music_bg", "loop": false})", true, false},
      {R"({"type": "AudioManager", "music": "sounds/music_bg"})", true, true},
      {R"({"type": "AudioManager", "loop": true})", false, false},
      {R"({"type": "AudioManager", "music": ""})", false, false},
      {R"({"type": "AudioManager", "music": 3})", false, false},
      {R"({"type": "AudioManager", "music": "sounds/music_bg", "loop": "yes"})", false, false},
      {R"({"type": "AudioManager", "musik": "sounds/music_bg"})", false, false},
  };
  for (const Case& c : cases) {
    std::string error;
    engine::Node node("audio");
    // The caller owns the component made here, and being declared after the node it is destroyed
    // before it.
    std::unique_ptr<engine::Component> made = (*factory)(node, nlohmann::json::parse(c.params), error);
    auto* manager = dynamic_cast<AudioManager*>(made.get());
    EXPECT_EQ(manager != nullptr, c.accepted) << c.params << " " << error;
    // Refusal and message go together: a rejected template leaves an error, an accepted one leaves
    // the string empty.
    EXPECT_EQ(error.empty(), c.accepted) << c.params;
    if (!manager) continue;
    EXPECT_EQ(manager->musicClip(), "sounds/music_bg");
    EXPECT_EQ(manager->musicLoop(), c.loop) << c.params;
  }
}

TEST_F(AudioManagerTest, EverySoundTheGameNamesPlaysFromTheShippedTable) {
  const engine::Resources& resources = *world_.resources;
  ConfigLoadResult loaded = Configs::LoadConfig(resources);
  ASSERT_TRUE(loaded.ok) << loaded.error;
  AudioManager* manager = Create(node_);
  const char* const ids[] = {
      "sound_eff_button",  "sound_eff_popup",       "sound_eff_coin",      "sound_eff_levelUp",
      "sound_eff_achive",  "sound_eff_task",        "sound_eff_victory",   "sound_eff_star_2",
      "sound_eff_click_1", "sound_eff_click_2",     "sound_eff_newNum",    "sound_eff_clear_1",
      "sound_eff_clear_2", "sound_eff_item_hammer", "sound_eff_item_bomb", "sound_eff_item_star"};
  for (const char* id : ids) {
    // Emptying the list each time lets the comparison below demand exactly one clip, the one for
    // this id.
    audio_->ClearOneShots();
    manager->PlayEffect(id);
    const TSound* record = Configs::TSounds.Find(id);
    // Stops the test before the record is dereferenced. The expected path comes from the loaded
    // table, so renaming a clip there needs no change here, while a path without a shipped clip
    // leaves the list empty and fails.
    ASSERT_NE(record, nullptr) << id;
    EXPECT_EQ(audio_->oneShots(), std::deque<std::string>{record->Path}) << id;
  }
}

}  // namespace
}  // namespace trio
