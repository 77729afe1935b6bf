// The language choice: seven toggles, one for each language a player may pick, of which the
// current one is on. Turning one on applies that language at once to every text and font on
// screen and keeps it as the player's choice; the others go off, and the toggle that is on
// stays on when tapped again.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "platform/scene/component.h"

namespace engine {
class Toggle;
}

namespace trio {

class SettingLanguage : public engine::Component {
 public:
  static constexpr int kToggleCount = 7;

  struct Paths {
    std::vector<std::string> toggles;  // in the order of kLanguages
    std::string close;
  };

  explicit SettingLanguage(Paths paths);
  std::string_view ClassName() const override { return "SettingLanguage"; }

  // Finds the toggles and binds them and the close button.
  void Awake() override;
  // Fills m_dicts and marks the current language.
  void Start() override;

  // Calls Language::Set for every toggle that is on, in toggle order. `isOn` is not read.
  void OnClickToggle(bool isOn);
  void OnClickClose();

  // The toggle that marks language `id`: 6 and 40 toggle 1, 41 toggle 2, 20 toggle 3, 28
  // toggle 4, 22 toggle 5, 30 toggle 6, any other toggle 0.
  static int ToggleOf(int id);
  // The language of toggle `index` (English for an index out of the list).
  static int LanguageOf(int index);
  // The text id of the name of toggle `toggle`'s language, written in that language.
  static std::string NameId(int toggle);

  std::vector<engine::Toggle*> m_toggles;
  std::map<int, int> m_dicts;

 private:
  // Keeps one toggle on: a toggle turned on turns the others off, the one that is on cannot
  // be turned off by itself.
  void OnToggleChanged(size_t index, bool isOn);
  void Mark(int toggle);

  Paths m_paths;
  bool m_marking = false;
};

// {"type": "SettingLanguage", "toggles": ["toggle_0", ..., "toggle_6"], "close": "..."}
void RegisterSettingLanguageComponent();

}  // namespace trio
