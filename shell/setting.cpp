/*
 * Builds the settings dialog from its JSON description, wires its buttons and keeps its pictures
 * in step with the real settings. Awake finds the widgets and subscribes to language changes;
 * Start then runs Init, which fetches the audio manager and draws everything for the first time.
 * The dialog stores no on/off state itself: a click changes AudioManager or LinkSymbols, and
 * InitUI redraws all three switches from there. The language subscription lasts until OnDestroy or
 * the destructor, whichever comes first.
 */
#include "shell/setting.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/audio_manager.h"
#include "core/language.h"
#include "games/link/link_symbols.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "shell/setting_language.h"
#include "ui/dialog_manager.h"
#include "ui/fit_text.h"
#include "ui/localised_text.h"
#include "ui/made_dialog.h"
#include "ui/template_paths.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "Setting";

// Returns null with error filled in when the description cannot be used.
std::unique_ptr<engine::Component> MakeSetting(engine::Node&, const nlohmann::json& p, std::string& error) {
  Setting::Paths paths;
  if (!ReadPaths(p,
                 {{"switchOn", &paths.switchOn},
                  {"switchOff", &paths.switchOff},
                  {"music", &paths.music},
                  {"musicSwitch", &paths.musicSwitch},
                  {"effect", &paths.effect},
                  {"effectSwitch", &paths.effectSwitch},
                  {"symbols", &paths.symbols},
                  {"symbolsSwitch", &paths.symbolsSwitch},
                  {"language", &paths.language},
                  {"languageName", &paths.languageName},
                  {"close", &paths.close}},
                 error))
    return nullptr;
  // The symbols and language paths are left out of this check, so a dialog without those rows is
  // still accepted.
  if (paths.switchOn.empty() || paths.switchOff.empty() || paths.music.empty() || paths.musicSwitch.empty() ||
      paths.effect.empty() || paths.effectSwitch.empty() || paths.close.empty()) {
    error = "Setting needs the pictures \"switchOn\" and \"switchOff\" and the paths \"music\", "
            "\"musicSwitch\", \"effect\", \"effectSwitch\" and \"close\"";
    return nullptr;
  }
  return std::make_unique<Setting>(std::move(paths));
}

}  // namespace

// Members are initialised in the order the class declares them, and both picture strings come
// before m_paths. They are therefore copied before paths is moved from; declaring m_paths first
// would leave them reading moved-from strings.
Setting::Setting(Paths paths)
    : m_asset_switch_off(paths.switchOff), m_asset_switch_on(paths.switchOn), m_paths(std::move(paths)) {}

// Covers a dialog destroyed without OnDestroy; after OnDestroy the flag turns this call into a
// no-op.
Setting::~Setting() { Unsubscribe(); }

void Setting::Awake() {
  engine::Node& self = *node();
  m_img_music_switch = Utils::FindWidget<engine::Image>(self, m_paths.musicSwitch, kOwner, "music switch");
  m_img_effect_switch = Utils::FindWidget<engine::Image>(self, m_paths.effectSwitch, kOwner, "effect switch");
  m_img_symbols_switch = Utils::FindWidget<engine::Image>(self, m_paths.symbolsSwitch, kOwner, "symbol switch");
  m_txt_language = Utils::FindWidget<engine::Text>(self, m_paths.languageName, kOwner, "language name");
  Utils::BindButton(self, m_paths.music, kOwner, [this] { OnClickMusicBtn(); });
  Utils::BindButton(self, m_paths.effect, kOwner, [this] { OnClickEffectBtn(); });
  Utils::BindButton(self, m_paths.symbols, kOwner, [this] { OnClickSymbolsBtn(); });
  Utils::BindButton(self, m_paths.language, kOwner, [this] { OnClickLanguage(); });
  Utils::BindButton(self, m_paths.close, kOwner, [this] { OnClickClose(); });
  Language::GetInstance().AddEvent(this, &Setting::ShowLanguageName);
  m_subscribed = true;
}

void Setting::OnDestroy() { Unsubscribe(); }

// The handler holds this, so it has to be removed before the object goes. Language may already be
// gone at that point, and HasInstance is asked first so that GetInstance is not called then.
void Setting::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  if (Language::HasInstance()) Language::GetInstance().RemoveEvent(this, &Setting::ShowLanguageName);
}

void Setting::Init() {
  audioManager = AudioManager::GetInstance();
  if (!audioManager) engine::DevLog::Write("Setting: no audio manager in the scene; the sound switches do nothing");
  InitUI();
  ShowLanguageName();
}

// A switch counts as on only at exactly 1. Without an audio manager, music and effects are drawn
// as off and their buttons do nothing, while the symbol switch keeps working.
void Setting::InitUI() {
  ShowSwitch(m_img_music_switch, audioManager && audioManager->Switch_bg() == 1);
  ShowSwitch(m_img_effect_switch, audioManager && audioManager->Switch_eff() == 1);
  ShowSwitch(m_img_symbols_switch, LinkSymbols::IsOn());
}

void Setting::ShowSwitch(engine::Image* image, bool on) const {
  if (image) image->SetPicture(on ? m_asset_switch_on : m_asset_switch_off);
}

// Music needs the playback stopped or started as well as the stored switch changed; the effect
// switch below only changes its value.
void Setting::OnClickMusicBtn() {
  if (!audioManager) return;
  if (audioManager->Switch_bg() == 1) {
    audioManager->SetMusicSwitch(0);
    audioManager->StopBgMusic();
  } else {
    audioManager->SetMusicSwitch(1);
    audioManager->PlayBgMusic();
  }
  InitUI();
}

void Setting::OnClickEffectBtn() {
  if (!audioManager) return;
  // 1 becomes 0 and any other value becomes 1, matching how InitUI reads the switch.
  audioManager->SetEffectSwitch(audioManager->Switch_eff() != 1 ? 1 : 0);
  InitUI();
}

void Setting::OnClickSymbolsBtn() {
  LinkSymbols::SetOn(!LinkSymbols::IsOn());
  InitUI();
}

void Setting::OnClickLanguage() {
  MadeDialog<SettingLanguage> made = MakeDialog<SettingLanguage>(kLanguageTemplate, "language choice");
  // The component pointer tells whether the dialog was made; ownership of the whole tree moves to
  // the dialog manager.
  if (made.component) DialogManager::GetInstance()->show(std::move(made.tree), false);
}

void Setting::OnClickClose() {
  DialogManager::CloseDialogOf(node());
  PlaySoundEffect("sound_eff_button");
}

// Runs from Init and again on each language change. The language id is turned into a toggle
// position and that into a text id, so Russian gives toggle 6 and "TXT_NO_60056". An id without a
// toggle of its own shows the English name.
void Setting::ShowLanguageName() {
  if (!m_txt_language) return;
  ShowTextId(m_txt_language->node(), SettingLanguage::NameId(SettingLanguage::ToggleOf(Language::GetInstance().Id())));
  // The name changes its length with the language; the label fits it again.
  if (auto* fit = m_txt_language->node()->GetComponent<FitText>(); fit && fit->started()) fit->Fit();
}

void RegisterSettingComponent() { engine::ComponentRegistry::Register("Setting", MakeSetting); }

}  // namespace trio
