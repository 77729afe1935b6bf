// Localisation: the current language, text lookups by id ("TXT_NO_50037") in the language
// table, the font that suits the language, the player's stored choice, and the change event
// through which every localised text redraws at once.
//
// Languages are the engine's system-language numbers: 6 Chinese, 10 English, 20 Indonesian,
// 22 Japanese, 28 Portuguese, 30 Russian, 40 simplified and 41 traditional Chinese; any other
// number reads English.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "core/event_list.h"
#include "platform/system_locale.h"

namespace trio {

struct TLanguage;

class Language {
 public:
  static constexpr int kChinese = 6;
  static constexpr int kEnglish = 10;
  static constexpr int kIndonesian = 20;
  static constexpr int kJapanese = 22;
  static constexpr int kPortuguese = 28;
  static constexpr int kRussian = 30;
  static constexpr int kChineseSimplified = 40;
  static constexpr int kChineseTraditional = 41;
  static constexpr int kUnknown = 42;  // a device language the game has no texts for

  static constexpr std::string_view kFontCommon = "font/font_common";
  static constexpr std::string_view kFontRu = "font/font_ru";

  // Created on first use, which reads the stored choice (Init).
  static Language& GetInstance();
  // Forgets the instance and its listeners; the next use starts afresh from the store.
  static void ResetInstance();
  static bool HasInstance() { return m_instance != nullptr; }

  // The text of `id` in the current language; "ERROR NO " + id when the table lacks it.
  static std::string GetText(std::string_view id);
  // The font resource of the current language; empty when it is missing from the assets.
  static const std::string& GetFont();

  // Makes `id` the current language, stores it as the player's choice and redraws every
  // localised text.
  void Set(int id);
  int Id() const { return m_id; }

  // The change event: operations without arguments, run in joining order.
  template <class C, class M>
  void AddEvent(C* o, M m) {
    m_transformHandle.Add(o, m);
  }
  template <class C, class M>
  void RemoveEvent(C* o, M m) {
    m_transformHandle.Remove(o, m);
  }
  EventToken AddEvent(std::function<void()> e) { return m_transformHandle.Add(std::move(e)); }
  void RemoveEvent(EventToken token) { m_transformHandle.Remove(token); }

  // The stored choice, or the device's language when the player has not chosen one.
  static int StoredLanguage();
  // The device's language as a system-language number.
  static int DeviceLanguage();
  static int SystemLanguageOf(const engine::LocaleName& locale);
  // The language a run starts in for a stored (or device) number.
  static int StartLanguage(int stored);
  // The text of `record` in language `id`'s column.
  static const std::string& ColumnOf(const TLanguage& record, int id);
  static std::string_view FontOf(int id);
  // The ICU locale whose number symbols go with language `id` ("ru", "pt", "en").
  static std::string_view LocaleOf(int id);

 private:
  Language() = default;
  void Init();
  void LoadFont();

  static std::unique_ptr<Language> m_instance;

  int m_id = kEnglish;
  std::string m_fonts;
  EventList<> m_transformHandle;
};

}  // namespace trio
