/*
 * Plays the tile burst and runs the looping pulse over a set of tiles for the number games. A
 * burst is independent and removes itself through a timer. The pulse is a toggle:
 * PlayChooseAllEffic remembers tiles and type, then StopChooseAllEffic starts or stops it
 * depending on isRunninig. Tiles are held as plain pointers, so one about to be destroyed must go
 * through Forget first.
 */
#include "games/common/particles_control.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "games/common/number_tile.h"
#include "platform/log/dev_log.h"
#include "platform/particles/particle_emitter.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"

namespace trio {

namespace {
constexpr const char* kExplosion = "Prefabs/effect/eff_comp";
constexpr float kExplosionLife = 2.0f;
}  // namespace

ParticlesControl* ParticlesControl::psControl = nullptr;

ParticlesControl::ParticlesControl() = default;

ParticlesControl::~ParticlesControl() {
  // If a newer instance has taken the pointer since, it is left alone.
  if (psControl == this) psControl = nullptr;
}

ParticlesControl* ParticlesControl::GetInstance() { return psControl; }

void ParticlesControl::Awake() { psControl = this; }

void ParticlesControl::OnDestroy() {
  // Kills the pulses without resetting the scales, so no tile is touched here.
  for (engine::TweenRef& action : m_actions) action.Kill();
  m_actions.clear();
  m_pulsed.clear();
  blocks.clear();
  isRunninig = false;
  if (psControl == this) psControl = nullptr;
}

void ParticlesControl::PlayExplodeEffic(engine::Vec2 pos, engine::Color color) {
  engine::Node* holder = node()->parent() ? node()->parent() : node();
  std::string error;
  engine::Node* effect = engine::Templates::Instantiate(kExplosion, holder, error);
  if (!effect) {
    engine::DevLog::Write("ParticlesControl: " + error);
    return;
  }
  // Place and colour are set before Play, so the burst's first particles already have them.
  effect->SetWorldPosition(pos);
  if (engine::Node* child = effect->Find("child"))
    if (auto* emitter = child->GetComponent<engine::ParticleEmitter>()) emitter->SetStartColor(color);
  effect->SetActive(true);
  if (auto* emitter = effect->GetComponent<engine::ParticleEmitter>()) emitter->Play();
  // Bound to the effect, so an effect destroyed with its scene takes its timer along.
  engine::Tweens::Delay(kExplosionLife, [effect] { effect->Destroy(); }).SetTarget(effect);
}

void ParticlesControl::PlayChooseAllEffic(const std::vector<NumberTile*>& tiles, int type) {
  blocks = tiles;
  currentChooseType = type;
  // Despite its name the call starts the pulse when none runs. When one runs it stops it, and the
  // new tiles stay still until the next toggle.
  if (type >= 1 && type <= 3) StopChooseAllEffic();
}

void ParticlesControl::StopChooseAllEffic() {
  if (currentChooseType < 1 || currentChooseType > 3) return;
  if (!isRunninig) {
    for (NumberTile* block : blocks) {
      if (!block) continue;
      engine::Node* tile = block->node();
      auto pulse = engine::Tweens::Sequence();
      pulse.Append(engine::DOScaleXY(tile, {0.95f, 0.95f}, 0.5f))
          .Append(engine::DOScaleXY(tile, {1, 1}, 0.5f))
          .SetLoops(-1)
          .SetTarget(tile);
      // Both lists grow together, so entry i of m_actions drives entry i of m_pulsed; Forget
      // relies on this. Null tiles are skipped, so positions in blocks may differ.
      m_actions.push_back(pulse);
      m_pulsed.push_back(block);
    }
    isRunninig = true;
    return;
  }
  for (engine::TweenRef& action : m_actions) action.Kill();
  // The tiles that pulsed, even when another set has been remembered since.
  for (NumberTile* block : m_pulsed) block->node()->SetLocalScale(1.0f);
  m_actions.clear();
  m_pulsed.clear();
  isRunninig = false;
}

void ParticlesControl::Forget(const NumberTile* block) {
  // Walks from the back, so erasing an entry does not shift those still to be looked at, and a
  // tile listed twice is removed twice.
  for (size_t i = m_pulsed.size(); i-- > 0;) {
    if (m_pulsed[i] != block) continue;
    if (i < m_actions.size()) {
      m_actions[i].Kill();
      m_actions.erase(m_actions.begin() + static_cast<std::ptrdiff_t>(i));
    }
    m_pulsed.erase(m_pulsed.begin() + static_cast<std::ptrdiff_t>(i));
  }
  std::erase(blocks, block);
}

void RegisterParticlesControlComponent() {
  engine::ComponentRegistry::Register(
      "ParticlesControl",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        if (!engine::CheckMembers(p, {}, error)) return nullptr;
        return std::make_unique<ParticlesControl>();
      });
}

}  // namespace trio
