// Every key the game keeps in the key-value store, in one place: its name, its kind and the
// value a reader assumes when the key is missing. The texts of composite values (lists,
// dates, records) are read and written through core/stored_lists.h.
#pragma once

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.h"

namespace trio {

enum class StoredKind { Integer, Float, String };

class StoredKey {
 public:
  static constexpr size_t kMaxName = 63;

  // `defaultText` is the default as it is written in the store's own terms ("-1", "nil",
  // "0,0,0"); `defaultMeans` is the value it stands for when that is not the text itself
  // ("nil" stands for the record "0,0,0,0"). A key without a fixed default (the language,
  // which follows the device, or a key nobody reads) has `hasFixedDefault` false.
  constexpr StoredKey(std::string_view name, StoredKind kind, std::string_view defaultText,
                      std::string_view defaultMeans = {}, bool hasFixedDefault = true)
      : kind(kind), defaultText(defaultText), defaultMeans(defaultMeans), hasFixedDefault(hasFixedDefault) {
    SetName(name, {});
  }
  // A numbered key: `prefix` followed by `number` in decimal without leading zeros.
  constexpr StoredKey(const StoredKey& family, int number) : StoredKey(family) {
    char digits[12] = {};
    size_t n = 0;
    long long v = number;
    const bool negative = v < 0;
    if (negative) v = -v;
    do {
      digits[n++] = static_cast<char>('0' + v % 10);
      v /= 10;
    } while (v != 0);
    if (negative) digits[n++] = '-';
    char reversed[12] = {};
    for (size_t i = 0; i < n; ++i) reversed[i] = digits[n - 1 - i];
    SetName(family.name(), std::string_view(reversed, n));
  }

  constexpr std::string_view name() const { return std::string_view(name_, size_); }
  // The default of an integer or float key as a number (0 when it has none).
  constexpr int32_t IntDefault() const { return ParseDefaultInt(defaultText); }
  constexpr float FloatDefault() const { return static_cast<float>(ParseDefaultInt(defaultText)); }
  // The text a reader works with when the key is missing: `defaultMeans` if given.
  constexpr std::string_view EffectiveDefault() const {
    return defaultMeans.empty() ? defaultText : defaultMeans;
  }

  StoredKind kind;
  std::string_view defaultText;
  std::string_view defaultMeans;
  bool hasFixedDefault;

 private:
  constexpr void SetName(std::string_view head, std::string_view tail) {
    size_ = 0;
    for (char c : head)
      if (size_ < kMaxName) name_[size_++] = c;
    for (char c : tail)
      if (size_ < kMaxName) name_[size_++] = c;
    name_[size_] = '\0';
  }
  static constexpr int32_t ParseDefaultInt(std::string_view s) {
    bool negative = !s.empty() && s.front() == '-';
    if (negative) s.remove_prefix(1);
    int32_t v = 0;
    for (char c : s) {
      if (c < '0' || c > '9') return 0;
      v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
  }

  char name_[kMaxName + 1] = {};
  size_t size_ = 0;
};

namespace StoredKeys {

using enum StoredKind;

// Player profile.
inline constexpr StoredKey Diamond{"LocalData_Diamond", Integer, "0"};
inline constexpr StoredKey Lv{"LocalData_Lv", Integer, "1"};
inline constexpr StoredKey Exp{"LocalData_Exp", Integer, "0"};
inline constexpr StoredKey GameId{"LocalData_GameId", Integer, "0"};
// Board cells in board-index order and the five queued numbers of the saved game.
inline constexpr StoredKey OldGame{"LocalData_OldGame", String, ""};
inline constexpr StoredKey OldLife{"LocalData_OldLife", String, ""};
inline constexpr StoredKey OldPosX{"LocalData_OldPosX", Float, "0"};
inline constexpr StoredKey OldPosY{"LocalData_OldPosY", Float, "0"};
// Integer lists of three: games 1 and 2 scores, game 3 checkpoint id.
inline constexpr StoredKey OldScore{"LocalData_OldScore", String, "0,0,0"};
inline constexpr StoredKey RecordScore{"LocalData_Record_Score", String, "0,0,0"};
inline constexpr StoredKey FirstGame{"LocalData_FirstGame", Integer, "0"};
inline constexpr StoredKey IsFirstFinish{"LocalData_IsFirstFinish", Integer, "0"};
// Dates "yyyy-MM-dd"; "-1" stands for now.
inline constexpr StoredKey InitTime{"LocalData_InitTime", String, "-1"};
inline constexpr StoredKey SkinID{"LocalData_SkinID", Integer, "1"};
inline constexpr StoredKey SkinData{"LocalData_SkinData", String, "0,1"};
inline constexpr StoredKey SkinFreeTime{"LocalData_SkinFreeTime", String, "-1,-1"};
inline constexpr StoredKey FirstShare{"LocalData_FirstShare", Integer, "0"};

// Sign-in.
inline constexpr StoredKey SerialLogin{"LocalData_SerialLogin", Integer, "0"};
inline constexpr StoredKey SignData{"LocalData_SignData", String, "-1", "0,0,0,0,0,0,0"};
inline constexpr StoredKey LastLogin{"LocalData_LastLogin", String, "-1"};

// Play-time tracker and advertisements.
inline constexpr StoredKey Timer{"LocalData_Timer", String, "-1"};
inline constexpr StoredKey PreVedioTime{"LocalData_PreVedioTime", String, "nil", "0"};
inline constexpr StoredKey PreInsertTime{"LocalData_PreInsertTime", String, "", {}, false};

// Settings: the language defaults to the device's, so its readers pass that themselves.
inline constexpr StoredKey LanguageId{"LocalData_LanguageId", Integer, "", {}, false};
inline constexpr StoredKey Music{"LocalData_Music", Integer, "1"};
inline constexpr StoredKey Effect{"LocalData_Effect", Integer, "1"};

// Guides.
inline constexpr StoredKey GuideGame01{"LocalData_guide_game01", Integer, "0"};
inline constexpr StoredKey GuideGame0102{"LocalData_guide_game0102", Integer, "0"};
inline constexpr StoredKey GuideGame02{"LocalData_guide_game02", Integer, "0"};

// Colour link: a letter on every end point and path piece (1) or colour alone (0).
inline constexpr StoredKey LinkSymbols{"LocalData_LinkSymbols", Integer, "0"};

// Markers of the first run and of the rating prompt.
inline constexpr StoredKey Rate{"rate", Integer, "0"};
inline constexpr StoredKey Data{"data", Integer, "0"};

// Numbered families: the prefix is the name; the functions below append the number.
inline constexpr StoredKey AchiveFamily{"LocalData_Achive_", String, "nil", "0,0,0,0"};
inline constexpr StoredKey TaskFamily{"LocalData_Task_", String, "nil", "0,0,0,0"};
// Highest checkpoint id reached in a colour-link level; "-1" = locked, "0" = unlocked.
inline constexpr StoredKey G003RecordScoreFamily{"LocalData_G003_Record_Score_", String, "-1"};

constexpr StoredKey Achive(int type) { return StoredKey(AchiveFamily, type); }
constexpr StoredKey Task(int taskId) { return StoredKey(TaskFamily, taskId); }
constexpr StoredKey G003RecordScore(int levelId) { return StoredKey(G003RecordScoreFamily, levelId); }

// Every fixed key, and every numbered family, for tools and tests that walk them all.
std::span<const StoredKey> AllFixed();
std::span<const StoredKey> AllFamilies();

}  // namespace StoredKeys

// The values a stored number may hold by its rules; one outside them can only be damage.
struct StoredRange {
  int64_t min = std::numeric_limits<int32_t>::min();
  int64_t max = std::numeric_limits<int32_t>::max();
  constexpr bool Contains(int64_t v) const { return v >= min && v <= max; }
};

// Reports stored values that cannot be used on the developer log, once per key: a damaged value
// is read again on every use until something is written over it, and one line says enough.
class StoredValueReport {
 public:
  // "<key>: stored value "<text>" cannot be used; <outcome>", the first time for `key`.
  void Damaged(const StoredKey& key, std::string_view text, std::string_view outcome);

 private:
  std::set<std::string, std::less<>> m_reported;
};

// The integer under `key` when it is stored as an integer within `range`; the key's default when
// the key is missing. A value stored with another kind, or outside `range`, is reported and
// gives nullopt.
std::optional<int32_t> ReadCheckedInt(engine::KeyValueStore& store, const StoredKey& key, StoredRange range,
                                      StoredValueReport& report);
// As ReadCheckedInt, with the key's default in place of a value that cannot be used.
int32_t ReadIntInRange(engine::KeyValueStore& store, const StoredKey& key, StoredRange range,
                       StoredValueReport& report);

// Plain reads and writes with the key's own default.
int32_t ReadInt(engine::KeyValueStore& store, const StoredKey& key);
int32_t ReadInt(engine::KeyValueStore& store, const StoredKey& key, int32_t defaultValue);
void WriteInt(engine::KeyValueStore& store, const StoredKey& key, int32_t value);
float ReadFloat(engine::KeyValueStore& store, const StoredKey& key);
void WriteFloat(engine::KeyValueStore& store, const StoredKey& key, float value);
std::string ReadString(engine::KeyValueStore& store, const StoredKey& key);
void WriteString(engine::KeyValueStore& store, const StoredKey& key, std::string_view value);

}  // namespace trio
