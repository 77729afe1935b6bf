// The props of the number-merge screen: arming one lifts the board above the main scene's prop
// cover; a tap on a tile then flies the prop's image onto the board and lets the model empty
// the cells, which burst, fall and refill.
#include <cmath>

#include "services/ads_manager.h"
#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/merge/g001.h"
#include "games/merge/g00101.h"
#include "games/common/particles_control.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/button.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/text.h"
#include "ui/number_format.h"

namespace trio {

namespace {

constexpr int kBomb = 1;
constexpr int kHammer = 2;
constexpr int kStar = 3;
constexpr int kAdAward = 5;
constexpr const char* kArmedRing = "img01";
constexpr const char* kCostText = "txt_cost";
constexpr float kHammerShift = 80;
constexpr float kPropWaitSeconds = 0.2f;
constexpr float kHammerBackDegrees = -50;
constexpr float kHammerBackSeconds = 0.2f;
constexpr float kHammerHitDegrees = 90;
constexpr float kHammerHitSeconds = 0.1f;
constexpr float kStarScale = 15;
constexpr float kStarSeconds = 0.5f;
constexpr float kFallAfterSeconds = 0.5f;

void ShowArmedRing(engine::Node* button, bool shown) {
  if (engine::Node* ring = button ? button->Find(kArmedRing) : nullptr) ring->SetActive(shown);
}

}  // namespace

// Prop ids start at 1, so the price table is read at type - 1, and each click handler keeps its
// own copy of the id. A button the layout lacks is logged and skipped, which leaves the other
// props working.
void G001::BindProps() {
  for (int type = 1; type <= kPropCount; ++type) {
    engine::Node* button = PropButton(type);
    if (!button) {
      engine::DevLog::Write("G001: no prop button at \"img_pros/item" + std::to_string(type) + "\"");
      continue;
    }
    ShowArmedRing(button, false);
    if (auto* clicks = button->GetComponent<engine::Button>())
      clicks->AddClickHandler([this, type] { OnClickProp(type); });
    // The price comes from the model's table; a free prop keeps its template's label.
    const int cost = M001::COMMON_CONFIG_PROP[static_cast<size_t>(type - 1)];
    engine::Node* label = button->Find(kCostText);
    if (auto* text = label ? label->GetComponent<engine::Text>() : nullptr; text && cost > 0)
      text->SetText(FormatInteger(cost));
  }
}

engine::Node* G001::PropButton(int type) const {
  return node()->Find("img_pros/item" + std::to_string(type));
}

// One handler both arms and disarms. With nothing armed, the tapped prop is armed and the board
// lifted. With a prop armed, a tap that passes the checks puts it down, whichever button was
// tapped: tapping the hammer (2) while the bomb (1) is armed leaves nothing armed, and the hammer
// takes another tap.
void G001::OnClickProp(int type) {
  m_markTips = true;
  if (type < 1 || type > kPropCount) return;
  if (IsBusy()) return;
  if (!GM::GetInstance().isFullGEM(M001::COMMON_CONFIG_PROP[static_cast<size_t>(type - 1)])) return;
  if (m_model->CurPropId() != 0) {
    m_model->SetCurPropId(0);
    RestoreProps();
    return;
  }
  m_model->SetCurPropId(type);
  LiftProps(type);
}

// Collects the board's tiles first and the button last. RestoreProps depends on that order, since
// only its position tells the button from the tiles. m_liftedButton records whether there is a
// button at all; without it the last tile would be taken for one.
void G001::LiftProps(int type) {
  m_tranformObjs.clear();
  for (G00101* tile : blocks)
    if (tile) m_tranformObjs.push_back(tile->node());
  engine::Node* button = PropButton(type);
  if (button) {
    ShowArmedRing(button, true);
    m_tranformObjs.push_back(button);
  }
  m_liftedButton = button != nullptr;
  GlobalEventHandle::EmitDoUseProps(false, m_tranformObjs);
}

// Puts every lifted node back under its own parent: tiles under gameBox, the button under the prop
// panel, or under the screen's node when there is no panel. With 25 tiles and a button, entry 25
// is the button. The armed prop id is left set because RunProp reads it after this.
void G001::RestoreProps() {
  for (size_t i = 0; i < m_tranformObjs.size(); ++i) {
    engine::Node* obj = m_tranformObjs[i];
    const bool isButton = m_liftedButton && i + 1 == m_tranformObjs.size();
    engine::Node* parent = isButton ? (m_pannel_props ? m_pannel_props : node()) : gameBox;
    if (obj->parent() != parent) obj->SetParent(parent, true);
    if (isButton) ShowArmedRing(obj, false);
  }
  m_tranformObjs.clear();
  m_liftedButton = false;
  GlobalEventHandle::EmitDoUseProps(true, m_tranformObjs);
}

// The combo count restarts so that chains set off by this prop are counted from zero. The bomb
// does its board work in the callback handed to the ad call; the other props run at once.
void G001::UseProp(G00101* tile) {
  m_dobleTotal = 0;
  if (ParticlesControl* effects = ParticlesControl::GetInstance()) effects->StopChooseAllEffic();
  if (m_model->CurPropId() == kBomb) {
    auto alive = m_alive;
    AdsManager::GetInstance().Play(
        AdType::UseProp,
        [this, alive, tile] {
          // The callback may come after the screen is gone, so the shared flag is tested before
          // any member is touched.
          if (!*alive) return;
          m_model->SetIsPlaying(true);
          RestoreProps();
          RunProp(tile);
          m_markTips = true;
        },
        nullptr, kAdAward, nullptr);
    return;
  }
  m_model->SetIsPlaying(true);
  RestoreProps();
  RunProp(tile);
}

// Only the image moves here. The model's cells change in PropHit, once the flight has ended.
void G001::RunProp(G00101* tile) {
  const int id = m_model->CurPropId();
  engine::Node* image = id >= 1 && id <= kPropCount ? m_img_props[static_cast<size_t>(id - 1)] : nullptr;
  if (!image) {
    // Nothing to fly: the prop is neither shown nor applied.
    m_model->SetCurPropId(0);
    // UseProp has already marked the board as playing, and without a flight no fall would follow
    // to clear that mark.
    m_model->SetIsPlaying(false);
    return;
  }
  engine::Node* root = node();
  const engine::Vec2 tilePos = root->WorldToLocal(tile->node()->worldPosition());
  engine::Vec2 dest = tilePos;
  if (id == kHammer) dest.x += kHammerShift;
  // The star lands at the board's own position instead of on the tapped tile, though it still
  // starts above that tile's column.
  if (id == kStar) dest = root->WorldToLocal(gameBox->worldPosition());
  // Props fall onto the board at a fixed speed.
  const float d = std::fabs(dest.y - kPropStartY) / kPropFallSpeed;

  engine::Tweens::Current().Kill(image);
  image->SetParent(root, true);
  image->SetLocalPosition({tilePos.x, kPropStartY});
  image->SetActive(true);
  // The image is reused, so each flight undoes what the last one left: the hammer ends turned by
  // -50 + 90 = 40 degrees, the star at 15 times its size and fully faded.
  image->SetRotation(0);
  image->SetLocalScale(1.0f);
  auto* graphic = image->GetComponent<engine::Graphic>();
  if (graphic && id == kStar) graphic->SetColor(engine::Color{1, 1, 1, 1});

  engine::SequenceRef flight = engine::Tweens::Sequence();
  flight.Append(engine::DOLocalMove(image, dest, d).SetEase(engine::Ease::OutBounce));
  if (id == kHammer) {
    flight.AppendInterval(kPropWaitSeconds);
    flight.Append(engine::DORotateBy(image, kHammerBackDegrees, kHammerBackSeconds));
    flight.Append(engine::DORotateBy(image, kHammerHitDegrees, kHammerHitSeconds));
  } else if (id == kStar) {
    flight.AppendInterval(kPropWaitSeconds);
    flight.Append(engine::DOScale(image, kStarScale, kStarSeconds));
    // Inserted at the moment the growth starts, after d seconds of falling and the 0.2 second
    // wait, so the star grows and fades together. Appending it would start the fade only after the
    // growth.
    if (graphic) flight.Insert(d + kPropWaitSeconds, engine::DOFade(graphic, 0, kStarSeconds));
  }
  auto alive = m_alive;
  // The cell number is copied now, so the end of the flight does not need the tile pointer.
  const int index = tile->Index();
  flight.OnComplete([this, alive, image, index] {
    image->SetActive(false);
    if (*alive) PropHit(index);
  });
  flight.SetTarget(image);
}

// Use applies the armed prop, so the prop id has to stay set until after this call; the delayed
// step clears it.
void G001::PropHit(int index) {
  const std::vector<int> emptied = m_model->Use(index);
  ParticlesControl* effects = ParticlesControl::GetInstance();
  for (const int cell : emptied) {
    G00101* tile = TileAt(cell);
    if (!tile) continue;
    // Position and colour are read before FreeBlock hides the tile and pools it for reuse.
    if (effects) effects->PlayExplodeEffic(tile->node()->worldPosition(), tile->GetCurrentColor());
    SetTile(nullptr, cell);
    m_model->FreeBlock(tile);
  }
  auto alive = m_alive;
  engine::Tweens::Delay(kFallAfterSeconds, [this, alive] {
    if (!*alive) return;
    m_model->Down();
    m_model->SetCurPropId(0);
  }).SetTarget(static_cast<const engine::Component*>(this));
}

}  // namespace trio
