// The settings dialog: the music and sound-effect switches, which act at once and are kept
// across runs, the switch that puts a letter on every colour of the colour-link board, and the
// button that opens the language choice. The row of the language shows the current language.
#pragma once

#include <string>

#include "platform/scene/component.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace trio {

class AudioManager;

class Setting : public engine::Component {
 public:
  static constexpr const char* kLanguageTemplate = "Prefabs/setting_language";

  // Widget paths below the dialog's node and the two pictures of a switch.
  struct Paths {
    std::string switchOn, switchOff;
    std::string music, musicSwitch, effect, effectSwitch, symbols, symbolsSwitch;
    std::string language, languageName, close;
  };

  explicit Setting(Paths paths);
  ~Setting() override;
  std::string_view ClassName() const override { return "Setting"; }

  // Finds the widgets and binds the buttons.
  void Awake() override;
  void Start() override { Init(); }
  void OnDestroy() override;

  // Takes the scene's audio manager and draws the switches.
  void Init();
  // Each switch shows the "on" picture while its switch is 1.
  void InitUI();

  void OnClickMusicBtn();
  void OnClickEffectBtn();
  void OnClickSymbolsBtn();
  void OnClickLanguage();
  void OnClickClose();

  AudioManager* audioManager = nullptr;
  std::string m_asset_switch_off;
  std::string m_asset_switch_on;
  engine::Image* m_img_music_switch = nullptr;
  engine::Image* m_img_effect_switch = nullptr;
  engine::Image* m_img_symbols_switch = nullptr;
  engine::Text* m_txt_language = nullptr;

 private:
  void ShowSwitch(engine::Image* image, bool on) const;
  // The language row names the current language, in its own script.
  void ShowLanguageName();
  void Unsubscribe();

  Paths m_paths;
  bool m_subscribed = false;
};

// {"type": "Setting", "switchOn": "images/...", "switchOff": "images/...", "music": "...",
//  "musicSwitch": "...", "effect": "...", "effectSwitch": "...", "symbols": "...",
//  "symbolsSwitch": "...", "language": "...", "languageName": "...", "close": "..."}
void RegisterSettingComponent();

}  // namespace trio
