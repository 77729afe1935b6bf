// The short effects of the number games: a coloured burst where a prop destroys a tile, and a
// pulse over a set of board tiles. One instance lives in the main scene; the effects it makes
// are placed beside it, under its parent.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace trio {

class NumberTile;

class ParticlesControl : public engine::Component {
 public:
  ParticlesControl();
  ~ParticlesControl() override;
  std::string_view ClassName() const override { return "ParticlesControl"; }
  void Awake() override;
  void OnDestroy() override;

  // Null while no main scene holds one.
  static ParticlesControl* GetInstance();

  // A burst from "Prefabs/effect/eff_comp" at world position `pos` in `color`, gone after 2 s.
  void PlayExplodeEffic(engine::Vec2 pos, engine::Color color);
  // Remembers the tiles and the type; types 1 to 3 toggle the pulse.
  void PlayChooseAllEffic(const std::vector<NumberTile*>& blocks, int type);
  // Toggles the pulse when the remembered type is 1 to 3; otherwise nothing.
  void StopChooseAllEffic();
  // Drops a tile that is being destroyed from the pulse, so nothing touches it later.
  void Forget(const NumberTile* block);

  std::vector<NumberTile*> blocks;
  int currentChooseType = 0;
  bool isRunninig = false;
  std::vector<engine::TweenRef> m_actions;

 private:
  static ParticlesControl* psControl;
  // The tiles m_actions pulse (the remembered ones when the pulse started), reset on stop.
  std::vector<NumberTile*> m_pulsed;
};

// Registers "ParticlesControl" by name: {"type": "ParticlesControl"}.
void RegisterParticlesControlComponent();

}  // namespace trio
