#include "progression/level_up.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/configs.h"
#include "core/gm.h"
#include "games/common/game_module.h"
#include "ui/template_paths.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/dialog_manager.h"
#include "ui/number_format.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr float kGlowFrom = 0.8f;
constexpr float kGlowTo = 1.2f;
constexpr float kGlowSeconds = 1.0f;
constexpr float kGlowRest = 1.0f;

const TPlayer* LevelEntry(int lv) { return Configs::TPlayers.Find(std::to_string(lv)); }

// Level-up dialogs open now: a gain that crosses several levels opens one per level, and the
// running game stays held until the last of them goes.
int g_openDialogs = 0;

}  // namespace

LevelUp::LevelUp(Paths paths) : m_paths(std::move(paths)) {}

void LevelUp::Awake() {
  ++g_openDialogs;
  m_open = true;
  engine::Node& self = *node();
  m_img_cirlce = Utils::FindWidget<engine::Image>(self, m_paths.circle, "LevelUp", "glow");
  m_txt_lv_value = Utils::FindWidget<engine::Text>(self, m_paths.level, "LevelUp", "level text");
  m_txt_awards = Utils::FindWidget<engine::Text>(self, m_paths.awards, "LevelUp", "reward text");
  Utils::BindButton(self, m_paths.btnOk, "LevelUp", [this] { OnClickOK(); });
}

void LevelUp::Start() {
  if (m_lv == 0) m_lv = GM::GetInstance().Lv();
  if (m_txt_lv_value) m_txt_lv_value->SetText(FormatLevel(m_lv));
  if (const TPlayer* entry = LevelEntry(m_lv); entry && m_txt_awards)
    m_txt_awards->SetText(FormatBonus(entry->Item));

  if (!m_img_cirlce) return;
  engine::TweenEngine& tweens = engine::Tweens::Current();
  engine::Node* glow = m_img_cirlce->node();
  tweens.Kill(static_cast<const engine::Component*>(m_img_cirlce));
  tweens.Kill(glow);
  engine::Image* image = m_img_cirlce;
  m_glow = engine::Tweens::Sequence()
               .AppendCallback([glow, image] {
                 glow->SetLocalScale(kGlowFrom);
                 image->SetAlpha(1);
               })
               .Append(engine::DOFade(image, 0.0f, kGlowSeconds))
               .Join(engine::DOScale(glow, kGlowTo, kGlowSeconds))
               .AppendInterval(kGlowRest)
               .SetLoops(-1)
               .SetTarget(glow);
}

void LevelUp::OnDestroy() {
  // Through the handle: the glow's widgets may already be gone.
  m_glow.Kill();
  // Closed by the back key: the reward stays unpaid, but game 2 must not stay frozen.
  LetGo();
}

void LevelUp::LetGo() {
  if (!m_open) return;
  m_open = false;
  if (--g_openDialogs > 0) return;
  g_openDialogs = 0;
  if (GameModule* game = GameModules::Find(GM::GetInstance().GameId())) game->SetHeld(false);
}

void LevelUp::OnClickOK() {
  if (m_confirmed) return;
  m_confirmed = true;
  // The level may have risen again while the dialog was open; that level has a dialog of its
  // own, so this one pays the level it announced.
  if (m_lv == 0) m_lv = GM::GetInstance().Lv();
  if (const TPlayer* entry = LevelEntry(m_lv)) GM::GetInstance().AddDiamond(entry->Item, true);
  LetGo();
  DialogManager::CloseDialogOf(node());
}

void RegisterLevelUpComponent() {
  engine::ComponentRegistry::Register(
      "LevelUp",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        LevelUp::Paths paths;
        if (!ReadPaths(p,
                       {{"circle", &paths.circle},
                        {"level", &paths.level},
                        {"awards", &paths.awards},
                        {"ok", &paths.btnOk}},
                       error))
          return nullptr;
        if (paths.level.empty() || paths.btnOk.empty()) {
          error = "LevelUp needs the level text \"level\" and the button \"ok\"";
          return nullptr;
        }
        return std::make_unique<LevelUp>(std::move(paths));
      });
}

}  // namespace trio
