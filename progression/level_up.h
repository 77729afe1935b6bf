// The level-up dialog ("Prefabs/LevelUp"): the new level and its diamond reward, paid when the
// player confirms; a glow pulses behind the level.
#pragma once

#include <string>

#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace trio {

class LevelUp : public engine::Component {
 public:
  struct Paths {
    std::string circle, level, awards, btnOk;
  };

  explicit LevelUp(Paths paths);
  std::string_view ClassName() const override { return "LevelUp"; }
  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void OnClickOK();
  // The level this dialog announces and pays, set before it starts; without one it announces
  // the level current when it starts.
  void SetLevel(int lv) { m_lv = lv; }
  int Level() const { return m_lv; }

  engine::Image* m_img_cirlce = nullptr;
  engine::Text* m_txt_lv_value = nullptr;
  engine::Text* m_txt_awards = nullptr;

 private:
  // This dialog no longer holds the running game; the last one to go lets the game go on.
  void LetGo();
  Paths m_paths;
  bool m_confirmed = false;
  // Counted among the open level-up dialogs that hold the running game.
  bool m_open = false;
  int m_lv = 0;
  engine::SequenceRef m_glow;
};

// {"type": "LevelUp", "circle": ..., "level": ..., "awards": ..., "ok": ...}: widget paths.
void RegisterLevelUpComponent();

}  // namespace trio
