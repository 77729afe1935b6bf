/*
 * Reads and writes the player's stored values through typed keys that carry their own names and
 * defaults. Plain reads pass the key's default to the store, while the checked integer reads also
 * detect values of the wrong kind or outside a range and note them in a StoredValueReport. These
 * reads leave the damaged value in the store and only replace what the caller receives.
 */
#include "core/stored_keys.h"

#include "platform/log/dev_log.h"

namespace trio {

namespace StoredKeys {

namespace {
// Kept by hand: a new fixed key shows up in AllFixed only once it is added here.
constexpr StoredKey kFixed[] = {
    Diamond,  Lv,          Exp,         GameId,        OldGame,       OldLife,
    OldPosX,  OldPosY,     OldScore,    RecordScore,   FirstGame,     IsFirstFinish,
    InitTime, SkinID,      SkinData,    SkinFreeTime,  FirstShare,    SerialLogin,
    SignData, LastLogin,   Timer,       PreVedioTime,  PreInsertTime, LanguageId,
    Music,    Effect,      GuideGame01, GuideGame0102, GuideGame02,   Rate,
    Data,     LinkSymbols,
};
constexpr StoredKey kFamilies[] = {AchiveFamily, TaskFamily, G003RecordScoreFamily};
}  // namespace

std::span<const StoredKey> AllFixed() { return kFixed; }
std::span<const StoredKey> AllFamilies() { return kFamilies; }

}  // namespace StoredKeys

void StoredValueReport::Damaged(const StoredKey& key, std::string_view text, std::string_view outcome) {
  // The set remembers names, so each report object logs a key once, even if a later read finds a
  // different fault.
  if (!m_reported.insert(std::string(key.name())).second) return;
  // A damaged text can be long; the start of it is enough to recognise it.
  constexpr size_t kShownChars = 40;
  engine::DevLog::Write(std::string(key.name()) + ": stored value \"" +
                        std::string(text.substr(0, kShownChars)) + "\" cannot be used; " +
                        std::string(outcome));
}

std::optional<int32_t> ReadCheckedInt(engine::KeyValueStore& store, const StoredKey& key, StoredRange range,
                                      StoredValueReport& report) {
  const int32_t fallback = key.IntDefault();
  const int32_t value = store.GetInt(key.name(), fallback);
  const std::string outcome = "it reads as " + std::to_string(fallback);
  if (value == fallback && store.HasKey(key.name())) {
    // The store gives the default for a key of another kind too: a second default tells them apart.
    const int32_t probe = fallback == 0 ? 1 : 0;
    // Take a default of 0 and a stored text: the first read gives 0 and the probe with default 1
    // gives 1, so no integer is there. A genuinely stored 0 gives 0 both times and passes on to
    // the range check.
    if (store.GetInt(key.name(), probe) == probe) {
      report.Damaged(key, store.GetString(key.name(), "(not an integer)"), "it is no integer; " + outcome);
      return std::nullopt;
    }
  }
  // A missing key arrives here with its default, so a default outside `range` is reported as well.
  if (range.Contains(value)) return value;
  report.Damaged(key, std::to_string(value), outcome);
  return std::nullopt;
}

int32_t ReadIntInRange(engine::KeyValueStore& store, const StoredKey& key, StoredRange range,
                       StoredValueReport& report) {
  // Damaged values fall back to the key's default, which is not itself checked against `range`.
  return ReadCheckedInt(store, key, range, report).value_or(key.IntDefault());
}

int32_t ReadInt(engine::KeyValueStore& store, const StoredKey& key) {
  return store.GetInt(key.name(), key.IntDefault());
}

// The caller's default takes the place of the key's own.
int32_t ReadInt(engine::KeyValueStore& store, const StoredKey& key, int32_t defaultValue) {
  return store.GetInt(key.name(), defaultValue);
}

void WriteInt(engine::KeyValueStore& store, const StoredKey& key, int32_t value) {
  store.SetInt(key.name(), value);
}

float ReadFloat(engine::KeyValueStore& store, const StoredKey& key) {
  return store.GetFloat(key.name(), key.FloatDefault());
}

void WriteFloat(engine::KeyValueStore& store, const StoredKey& key, float value) {
  store.SetFloat(key.name(), value);
}

std::string ReadString(engine::KeyValueStore& store, const StoredKey& key) {
  return store.GetString(key.name(), key.defaultText);
}

void WriteString(engine::KeyValueStore& store, const StoredKey& key, std::string_view value) {
  store.SetString(key.name(), value);
}

}  // namespace trio
