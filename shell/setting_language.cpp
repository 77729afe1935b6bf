/*
 * Lets the player pick one of seven languages with toggles that behave as a radio group. The
 * toggle position is the key throughout: it indexes the configured paths, the found widgets, the
 * languages and their name ids, so these lists must keep the same order. A tap goes through
 * OnToggleChanged, which settles the group, and then OnClickToggle, which hands the chosen
 * language to Language. The m_marking flag separates changes made by this code from taps.
 */
#include "shell/setting_language.h"

#include <array>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/language.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/widgets/toggle.h"
#include "ui/dialog_manager.h"
#include "ui/template_paths.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "SettingLanguage";

// Toggle position to language, and the text id of each language's name in its own script.
constexpr std::array<int, SettingLanguage::kToggleCount> kLanguages{
    Language::kEnglish,    Language::kChinese,  Language::kChineseTraditional, Language::kIndonesian,
    Language::kPortuguese, Language::kJapanese, Language::kRussian};
// The ids skip 60053, so a name id cannot be computed from the toggle position; an added language
// needs an entry in both tables.
constexpr std::array<const char*, SettingLanguage::kToggleCount> kNames{
    "TXT_NO_60049", "TXT_NO_60050", "TXT_NO_60051", "TXT_NO_60052", "TXT_NO_60054", "TXT_NO_60055", "TXT_NO_60056"};

std::unique_ptr<engine::Component> MakeSettingLanguage(engine::Node&, const nlohmann::json& p, std::string& error) {
  SettingLanguage::Paths paths;
  if (!ReadPaths(p, {{"close", &paths.close}}, error, {"toggles"})) return nullptr;
  const auto toggles = p.find("toggles");
  // The exact count matters later: Mark indexes the toggle list with a position from 0 to 6
  // without checking its size.
  if (toggles == p.end() || !toggles->is_array() || toggles->size() != SettingLanguage::kToggleCount) {
    error = "SettingLanguage needs \"toggles\", a list of " + std::to_string(SettingLanguage::kToggleCount) +
            " paths";
    return nullptr;
  }
  for (const auto& path : *toggles) {
    if (!path.is_string() || path.get<std::string>().empty()) {
      error = "SettingLanguage: every entry of \"toggles\" must be a path";
      return nullptr;
    }
    paths.toggles.push_back(path.get<std::string>());
  }
  return std::make_unique<SettingLanguage>(std::move(paths));
}

}  // namespace

SettingLanguage::SettingLanguage(Paths paths) : m_paths(std::move(paths)) {}

// Two Chinese ids share toggle 1, so going through LanguageOf does not always return the id that
// came in: kChineseSimplified comes back as kChinese. An unknown id falls to toggle 0, English.
int SettingLanguage::ToggleOf(int id) {
  switch (id) {
    case Language::kChinese:
    case Language::kChineseSimplified:
      return 1;
    case Language::kChineseTraditional:
      return 2;
    case Language::kIndonesian:
      return 3;
    case Language::kPortuguese:
      return 4;
    case Language::kJapanese:
      return 5;
    case Language::kRussian:
      return 6;
    default:
      return 0;
  }
}

int SettingLanguage::LanguageOf(int index) {
  return index >= 0 && index < kToggleCount ? kLanguages[static_cast<size_t>(index)] : Language::kEnglish;
}

// A position outside 0 to 6 gives the English name instead of reading past the table; 7, for
// example, uses entry 0.
std::string SettingLanguage::NameId(int toggle) {
  return kNames[static_cast<size_t>(toggle >= 0 && toggle < kToggleCount ? toggle : 0)];
}

void SettingLanguage::Awake() {
  engine::Node& self = *node();
  for (size_t i = 0; i < m_paths.toggles.size(); ++i) {
    auto* toggle = Utils::FindWidget<engine::Toggle>(self, m_paths.toggles[i], kOwner, "language toggle");
    // A toggle that was not found is stored as null too, so the later ones keep their positions.
    m_toggles.push_back(toggle);
    if (toggle) toggle->AddValueChangedHandler([this, i](bool isOn) { OnToggleChanged(i, isOn); });
  }
  Utils::BindButton(self, m_paths.close, kOwner, [this] { OnClickClose(); });
}

void SettingLanguage::Start() {
  m_dicts.clear();
  for (int i = 0; i < kToggleCount; ++i) m_dicts[i] = kLanguages[static_cast<size_t>(i)];
  Mark(ToggleOf(Language::GetInstance().Id()));
}

// With m_marking set, OnToggleChanged returns at once, so showing the current language is not
// mistaken for the player choosing it.
void SettingLanguage::Mark(int toggle) {
  m_marking = true;
  for (engine::Toggle* t : m_toggles)
    if (t) t->SetIsOn(false);
  if (engine::Toggle* t = m_toggles[static_cast<size_t>(toggle)]) t->SetIsOn(true);
  m_marking = false;
}

// With toggle 0 on, a tap on 3 arrives as (3, true): the others go off and Indonesian is applied.
// A second tap on 3 arrives as (3, false): it is switched back on and no language is set.
void SettingLanguage::OnToggleChanged(size_t index, bool isOn) {
  if (m_marking) return;
  m_marking = true;
  if (isOn) {
    for (size_t i = 0; i < m_toggles.size(); ++i)
      if (i != index && m_toggles[i]) m_toggles[i]->SetIsOn(false);
  } else {
    // Tapping the language already chosen keeps it chosen.
    m_toggles[index]->SetIsOn(true);
  }
  // The flag is cleared before the language is applied, so it covers only the toggle changes made
  // here.
  m_marking = false;
  if (isOn) OnClickToggle(isOn);
}

void SettingLanguage::OnClickToggle(bool /*isOn*/) {
  for (size_t i = 0; i < m_toggles.size(); ++i)
    if (m_toggles[i] && m_toggles[i]->isOn()) {
      const auto language = m_dicts.find(static_cast<int>(i));
      // LanguageOf answers for a position that m_dicts does not hold, as before Start has filled
      // it.
      Language::GetInstance().Set(language != m_dicts.end() ? language->second : LanguageOf(static_cast<int>(i)));
    }
}

void SettingLanguage::OnClickClose() { DialogManager::CloseDialogOf(node()); }

void RegisterSettingLanguageComponent() {
  engine::ComponentRegistry::Register("SettingLanguage", MakeSettingLanguage);
}

}  // namespace trio
