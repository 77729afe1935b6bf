/*
 * Chooses the interface language and its font, and looks up texts in that language. The first
 * GetInstance call, which GetText and GetFont also make, takes the stored language or else the
 * device's, narrows it to one the game can start in and loads the font. Set switches the language
 * at run time, stores it and notifies the subscribers. Without a world the class still works, but
 * it stores nothing and finds no font.
 */
#include "core/language.h"

#include "core/configs.h"
#include "core/stored_keys.h"
#include "platform/log/dev_log.h"
#include "platform/world.h"

namespace trio {

std::unique_ptr<Language> Language::m_instance;

namespace {

// Null when there is no world or it has no store; both callers test for that.
engine::KeyValueStore* Store() {
  engine::World* world = engine::World::TryGet();
  return world ? world->store.get() : nullptr;
}

bool FontExists(std::string_view font) {
  engine::World* world = engine::World::TryGet();
  if (!world || !world->resources) return false;
  return world->resources->FindFile(font, {".json"}).has_value();
}

}  // namespace

Language& Language::GetInstance() {
  if (!m_instance) {
    m_instance.reset(new Language());
    m_instance->Init();
  }
  return *m_instance;
}

void Language::ResetInstance() { m_instance.reset(); }

void Language::Init() {
  // The narrowed id is kept in memory only. The store changes when Set is called, so until then a
  // device language is determined anew at each start.
  m_id = StartLanguage(StoredLanguage());
  LoadFont();
}

void Language::LoadFont() {
  const std::string_view font = FontOf(m_id);
  if (FontExists(font)) {
    m_fonts = std::string(font);
  } else {
    // The texts keep whatever font their templates gave them.
    m_fonts.clear();
    engine::DevLog::Write("Language: font \"" + std::string(font) + "\" is missing");
  }
}

std::string Language::GetText(std::string_view id) {
  const TLanguage* record = Configs::TLanguages.Find(id);
  // A missing id yields a visible text, such as "ERROR NO abc" for id abc, instead of an empty
  // label.
  if (!record) return "ERROR NO " + std::string(id);
  return ColumnOf(*record, GetInstance().Id());
}

const std::string& Language::GetFont() { return GetInstance().m_fonts; }

void Language::Set(int id) {
  m_id = id;
  // The font is settled before the handlers run, so a subscriber calling GetFont gets the one for
  // the new language.
  LoadFont();
  if (engine::KeyValueStore* store = Store()) WriteInt(*store, StoredKeys::LanguageId, id);
  m_transformHandle();
}

int Language::StoredLanguage() {
  engine::KeyValueStore* store = Store();
  // The key is tested first so that a run with nothing stored goes straight to the device language
  // instead of reading a default.
  if (store && store->HasKey(StoredKeys::LanguageId.name())) {
    // A language number the engine cannot have written reads as the device's, logged.
    StoredValueReport report;
    if (const std::optional<int32_t> id = ReadCheckedInt(*store, StoredKeys::LanguageId, {0, kUnknown}, report))
      return *id;
  }
  return DeviceLanguage();
}

int Language::DeviceLanguage() { return SystemLanguageOf(engine::SystemLocale()); }

int Language::SystemLanguageOf(const engine::LocaleName& locale) {
  const std::string& lang = locale.language;
  if (lang == "zh") {
    // The script outranks the region: Hant with region CN is still traditional. Without either
    // script the region decides, so HK gives traditional and SG simplified. With no region the
    // result is kChinese, which StartLanguage turns into simplified.
    if (locale.script == "Hant") return kChineseTraditional;
    if (locale.script == "Hans") return kChineseSimplified;
    const std::string& r = locale.region;
    if (r == "TW" || r == "HK" || r == "MO") return kChineseTraditional;
    return r.empty() ? kChinese : kChineseSimplified;
  }
  if (lang == "en") return kEnglish;
  if (lang == "id" || lang == "in") return kIndonesian;  // "in" is the old code
  if (lang == "ja") return kJapanese;
  if (lang == "pt") return kPortuguese;
  if (lang == "ru") return kRussian;
  return kUnknown;
}

int Language::StartLanguage(int stored) {
  switch (stored) {
    case kChinese:
      return kChineseSimplified;
    // A language the player picked is the one the next run starts in.
    case kEnglish:
    case kIndonesian:
    case kJapanese:
    case kPortuguese:
    case kRussian:
    case kChineseSimplified:
    case kChineseTraditional:
      return stored;
    default:
      // kUnknown ends here too, so a device in an unsupported language starts in English.
      return kEnglish;
  }
}

// Returns a reference into the record, so it is valid only as long as the record is. Ids without a
// case read the English column.
const std::string& Language::ColumnOf(const TLanguage& record, int id) {
  switch (id) {
    case kChinese:
    case kChineseSimplified:
    case kChineseTraditional:  // traditional Chinese reads the simplified column
      return record.L_ZH_CN;
    case kIndonesian:
      return record.L_ID;
    case kJapanese:
      return record.L_JP;
    case kPortuguese:
      return record.L_PT;
    case kRussian:
      return record.L_RU;
    default:
      return record.L_EN;
  }
}

std::string_view Language::FontOf(int id) { return id == kRussian ? kFontRu : kFontCommon; }

std::string_view Language::LocaleOf(int id) {
  switch (id) {
    case kChinese:
    case kChineseSimplified:
      return "zh_CN";
    // Traditional Chinese keeps a locale of its own, although ColumnOf gives it the simplified
    // texts.
    case kChineseTraditional:
      return "zh_TW";
    case kIndonesian:
      return "id";
    case kJapanese:
      return "ja";
    case kPortuguese:
      return "pt";
    case kRussian:
      return "ru";
    default:
      return "en";
  }
}

}  // namespace trio
