#include "core/stored_keys.h"

namespace trio {

namespace StoredKeys {

namespace {
constexpr StoredKey kFixed[] = {
    Diamond,  Lv,        Exp,         GameId,        OldGame,       OldLife,
    OldPosX,  OldPosY,   OldScore,    RecordScore,   FirstGame,     IsFirstFinish,
    InitTime, SkinID,    SkinData,    SkinFreeTime,  FirstShare,    SerialLogin,
    SignData, LastLogin, Timer,       PreVedioTime,  PreInsertTime, LanguageId,
    Music,    Effect,    GuideGame01, GuideGame0102, GuideGame02,   Rate,
    Data,
};
constexpr StoredKey kFamilies[] = {AchiveFamily, TaskFamily, G003RecordScoreFamily};
}  // namespace

std::span<const StoredKey> AllFixed() { return kFixed; }
std::span<const StoredKey> AllFamilies() { return kFamilies; }

}  // namespace StoredKeys

int32_t ReadInt(engine::KeyValueStore& store, const StoredKey& key) {
  return store.GetInt(key.name(), key.IntDefault());
}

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
