// The shipped clips: every sound the game names is a playable 22050 Hz 16-bit mono WAV with
// real sound in it, the effects short, cresting no higher than a click and free of clicks at
// their ends, the music a long, quieter loop that joins without a jump. (Their loudness is
// measured by tests/tools/sounds/check_sounds.py.)
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/resources/resources.h"
#include "platform/temp_dir.h"

namespace engine {
namespace {

struct Wav {
  int channels = 0;
  int rate = 0;
  int bits = 0;
  std::vector<int16_t> samples;
  double seconds() const { return rate ? static_cast<double>(samples.size()) / rate : 0; }
};

uint32_t Le32(const std::string& b, size_t at) {
  uint32_t v = 0;
  for (int i = 3; i >= 0; --i) v = (v << 8) | static_cast<unsigned char>(b[at + i]);
  return v;
}
uint16_t Le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<unsigned char>(b[at]) | static_cast<unsigned char>(b[at + 1])
                                                                       << 8);
}

// Reads an uncompressed PCM WAV, walking its chunks; nullopt with `error` set otherwise.
std::optional<Wav> ReadPcmWav(const std::string& bytes, std::string& error) {
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  Wav wav;
  bool haveFormat = false;
  for (size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const uint32_t size = Le32(bytes, at + 4);
    const size_t body = at + 8;
    if (size > bytes.size() - body) {
      error = "chunk \"" + id + "\" runs past the end of the file";
      return std::nullopt;
    }
    if (id == "fmt ") {
      if (size < 16 || Le16(bytes, body) != 1) {
        error = "not PCM";
        return std::nullopt;
      }
      wav.channels = Le16(bytes, body + 2);
      wav.rate = static_cast<int>(Le32(bytes, body + 4));
      wav.bits = Le16(bytes, body + 14);
      haveFormat = true;
    } else if (id == "data") {
      if (!haveFormat || wav.bits != 16) {
        error = "data before a 16-bit format";
        return std::nullopt;
      }
      wav.samples.resize(size / 2);
      std::memcpy(wav.samples.data(), bytes.data() + body, wav.samples.size() * 2);  // little-endian host
      return wav;
    }
    at = body + size + (size & 1);
  }
  error = "no data chunk";
  return std::nullopt;
}

double Peak(const std::vector<int16_t>& s) {
  int m = 0;
  for (int16_t v : s) m = std::max(m, std::abs(static_cast<int>(v)));
  return m / 32768.0;
}
double Rms(const std::vector<int16_t>& s) {
  double sum = 0;
  for (int16_t v : s) sum += static_cast<double>(v) * v;
  return std::sqrt(sum / static_cast<double>(s.size())) / 32768.0;
}
double Dbfs(double amplitude) { return 20 * std::log10(amplitude); }

const char* const kEffects[] = {"button",  "popup",       "coin",      "levelup",  "achive", "task",
                                "victory", "star_2",      "click_1",   "click_2",  "newnum", "clear_1",
                                "clear_2", "item_hammer", "item_bomb", "item_star"};

class SoundClipsTest : public ::testing::Test {
 protected:
  std::optional<Wav> Load(const std::string& name) {
    const std::optional<std::string> file = resources_.FindFile("sounds/" + name, {".wav"});
    if (!file) {
      ADD_FAILURE() << "sounds/" << name << " has no WAV file";
      return std::nullopt;
    }
    std::string error;
    std::optional<Wav> wav = ReadPcmWav(testing_support::ReadBytes(*file), error);
    if (!wav) {
      ADD_FAILURE() << *file << ": " << error;
      return std::nullopt;
    }
    EXPECT_EQ(wav->channels, 1) << name;
    EXPECT_EQ(wav->rate, 22050) << name;
    EXPECT_FALSE(wav->samples.empty()) << name;
    return wav->samples.empty() ? std::nullopt : wav;
  }
  Resources resources_{TRIO_SOURCE_ASSETS};
};

TEST_F(SoundClipsTest, EffectsAreShortAudibleAndStartAndEndQuietly) {
  std::vector<std::vector<int16_t>> seen;
  for (const char* name : kEffects) {
    std::optional<Wav> wav = Load(name);
    if (!wav) continue;
    EXPECT_GE(wav->seconds(), 0.1) << name;
    EXPECT_LE(wav->seconds(), 1.5) << name;
    // Levelled by loudness with the crests at -6 dBFS at most, so three at once leave headroom.
    EXPECT_LE(Dbfs(Peak(wav->samples)), -6.0 + 0.01) << name;
    EXPECT_GT(Dbfs(Peak(wav->samples)), -12.0) << name;
    EXPECT_GT(Dbfs(Rms(wav->samples)), -30.0) << name;
    // A clip that begins or ends away from zero clicks.
    EXPECT_LT(std::abs(wav->samples.front()), 100) << name;
    EXPECT_LT(std::abs(wav->samples.back()), 100) << name;
    for (const auto& other : seen) EXPECT_NE(wav->samples, other) << name << " repeats another clip";
    seen.push_back(wav->samples);
  }
}

TEST_F(SoundClipsTest, MusicIsALongQuieterSeamlessLoop) {
  std::optional<Wav> wav = Load("music_bg");
  ASSERT_TRUE(wav);
  // Long enough not to repeat more than about twice in three minutes.
  EXPECT_GE(wav->seconds(), 90.0);
  EXPECT_LE(wav->seconds(), 120.0);
  EXPECT_LT(Dbfs(Rms(wav->samples)), -20.0);  // well under the effects
  EXPECT_LT(Dbfs(Peak(wav->samples)), -9.0);

  // Across the loop point the wave moves no more than it does anywhere inside the tune.
  const std::vector<int16_t>& s = wav->samples;
  int largestStep = 0;
  for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
  EXPECT_LE(std::abs(s.front() - s.back()), largestStep / 4);
  EXPECT_LT(std::abs(s.front()), 500);  // and the very first play starts without a click
}

}  // namespace
}  // namespace engine
