/*
 * Turns a JSON entry into a card component and keeps its widgets in step with one level's data.
 * The factory refuses incomplete settings, Awake looks up the widgets, Start attaches the button
 * and the skin event, and OnDestroy detaches them. Init then passes the level's figures to the
 * setters, which skip a widget whose pointer is null. The unlocked flag, set through SetIsUnLock,
 * decides both the background colour and what a press does. Awake has to come before Init, because
 * the setters work on the pointers it fills.
 */
#include "games/link/g00305.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>

#include "core/audio_manager.h"
#include "core/global_event_handle.h"
#include "games/common/tile_common.h"
#include "games/link/m003.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "ui/fit_text.h"
#include "ui/localised_text.h"
#include "ui/number_format.h"
#include "ui/template_paths.h"
#include "ui/toast_manager.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G00305";
constexpr const char* kLockedText = "TXT_NO_50055";

// The checks are chained with ||, so the first failure ends the reading and gives nullptr.
// "colors" is required; "colors2" is read only when present and otherwise stays empty.
std::unique_ptr<engine::Component> MakeG00305(engine::Node&, const nlohmann::json& p, std::string& error) {
  G00305::Paths s;
  std::vector<engine::Color> colors, colors2;
  if (!ReadPaths(p,
                 {{"stars", &s.stars},
                  {"bg", &s.bg},
                  {"progress", &s.progress},
                  {"desc", &s.desc},
                  {"label", &s.label},
                  {"lock", &s.lock}},
                 error, {"colors", "colors2"}) ||
      !tiles::ReadColors(p, "colors", 2, colors, error) ||
      (p.contains("colors2") && !tiles::ReadColors(p, "colors2", 2, colors2, error)))
    return nullptr;
  // An empty "bg" passes, because Awake then takes the Image on the card's own node.
  if (s.stars.empty() || s.progress.empty() || s.label.empty()) {
    error = "G00305 needs the star holder \"stars\", the bar \"progress\" and the label \"label\"";
    return nullptr;
  }
  return std::make_unique<G00305>(std::move(s), std::move(colors), std::move(colors2));
}

}  // namespace

G00305::G00305(Paths paths, std::vector<engine::Color> colors, std::vector<engine::Color> colors2)
    : colors(std::move(colors)), colors2(std::move(colors2)), m_paths(std::move(paths)) {}

G00305::~G00305() {
  // Covers a card destroyed without OnDestroy; m_skinned keeps the handler from being removed
  // twice.
  if (m_skinned) GlobalEventHandle::DoTransiformSkin.Remove(this, &G00305::Recolour);
}

void G00305::Awake() {
  engine::Node& self = *node();
  Img_Star = NodeAt(self, m_paths.stars, kOwner, "star holder");
  Img_bg = m_paths.bg.empty() ? self.GetComponent<engine::Image>()
                              : Utils::FindWidget<engine::Image>(self, m_paths.bg, kOwner, "background");
  Progress = Utils::FindWidget<engine::Image>(self, m_paths.progress, kOwner, "progress bar");
  Desc = Utils::FindWidget<engine::Text>(self, m_paths.desc, kOwner, "description");
  Label = Utils::FindWidget<engine::Text>(self, m_paths.label, kOwner, "progress label");
  m_lock = NodeAt(self, m_paths.lock, kOwner, "lock");
  if (Img_Star)
    for (int i = 1; i <= kStars; ++i)
      m_stars[static_cast<size_t>(i - 1)] =
          NodeAt(*Img_Star, "img_star_" + std::to_string(i), kOwner, "star");
}

void G00305::Start() {
  if (auto* button = node()->GetComponent<engine::Button>())
    m_click = button->AddClickHandler([this] { OnClick(); });
  GlobalEventHandle::DoTransiformSkin.Add(this, &G00305::Recolour);
  m_skinned = true;
}

void G00305::OnDestroy() {
  if (auto* button = node()->GetComponent<engine::Button>()) button->RemoveClickHandler(m_click);
  if (m_skinned) GlobalEventHandle::DoTransiformSkin.Remove(this, &G00305::Recolour);
  m_skinned = false;
}

// m_fullNum has to be set before SetLabel, which formats `num` against it. A total of 0 gives an
// empty bar instead of a division by zero: 3 of 12 fills 0.25, 3 of 0 fills 0.
void G00305::Init(int id, int lv, int num, int maxnum, const std::string& desc) {
  m_id = id;
  m_fullNum = maxnum;
  SetImgStar(lv);
  SetLabel(num);
  if (Desc) ShowTextId(Desc->node(), desc);
  SetProgress(maxnum > 0 ? static_cast<float>(num) / static_cast<float>(maxnum) : 0.0f);
}

void G00305::SetImgStar(int star) {
  // A count outside 0 to kStars leaves the stars and the name as they were.
  if (star < 0 || star > kStars) return;
  // The shown stars sit side by side, the row centred on the holder.
  constexpr int kHalfStar = STAR_WIDTH / 2;
  // kHalfStar is the whole number 17, so three stars stand at x = -34, 1 and 36, and a single one
  // at 0.
  for (int i = 1; i <= kStars; ++i) {
    engine::Node* img = m_stars[static_cast<size_t>(i - 1)];
    if (!img) continue;
    const bool shown = star >= i;
    img->SetActive(shown);
    if (shown)
      img->SetLocalPosition({static_cast<float>(STAR_WIDTH * (i - 1) - (star - 1) * kHalfStar), 0.0f});
  }
  WidenDescToStars(star);
}

// Stretches the name's box to the right while its left edge stays put. Init sets the text only
// after this has run.
void G00305::WidenDescToStars(int star) {
  if (!Desc || !Img_Star || !m_stars[0]) return;
  engine::Node& desc = *Desc->node();
  // The edges must come from the untouched template: this method resizes the box, so reading them
  // again would take an earlier widening for the template's width.
  if (!m_descEdgesRead) {
    m_descEdgesRead = true;
    m_descLeft = desc.localPosition().x - desc.Size().x / 2;
    m_descRight = desc.localPosition().x + desc.Size().x / 2;
  }
  // A level with fewer stars leaves its name the room they do not take, so a long name keeps
  // its size instead of shrinking to the width five stars leave.
  constexpr float kGap = 8;
  // Left edge of the first star, with the same whole-number halving as in SetImgStar. With 0
  // stars, max keeps the offset at 0, as for one star.
  const float firstStar = Img_Star->localPosition().x - static_cast<float>(std::max(star - 1, 0) * (STAR_WIDTH / 2)) -
                          m_stars[0]->Size().x / 2;
  // The box may grow but never becomes narrower than in the template, even when the stars reach
  // into it.
  const float right = std::max(m_descRight, firstStar - kGap);
  desc.SetSize({right - m_descLeft, desc.Size().y});
  // The position is the box's centre, so it has to move along with the new width.
  desc.SetLocalPosition({(m_descLeft + right) / 2, desc.localPosition().y});
  if (auto* fit = desc.GetComponent<FitText>()) fit->Fit();
}

void G00305::SetLabel(int num) {
  if (Label) Label->SetText(FormatProgress(num, m_fullNum));
}

void G00305::SetProgress(float amount) {
  if (Progress) Progress->SetFillAmount(amount);
}

void G00305::SetIsUnLock(bool isUnlock) {
  // Set before Recolour, which reads it to choose the colour.
  m_isActivity = isUnlock;
  Recolour();
  // The lock is switched only when its state is wrong, that is, when it is active on an unlocked
  // card or inactive on a locked one.
  if (m_lock && m_lock->activeSelf() == isUnlock) m_lock->SetActive(!isUnlock);
}

void G00305::Recolour() {
  // Runs both on a skin change and from SetIsUnLock; entry 0 is the unlocked colour, entry 1 the
  // locked one.
  if (Img_bg) Img_bg->SetColor(tiles::Pick(tiles::ForSkin(colors, colors2), m_isActivity ? 0 : 1));
}

void G00305::OnClick() {
  if (m_isActivity) {
    if (M003* model = M003::GetInstance(); model && model->DoClickLvHandler) model->DoClickLvHandler(this);
  } else {
    ToastManager::Show(kLockedText, true);
  }
  PlaySoundEffect("sound_eff_button");
}

void RegisterG00305Component() { engine::ComponentRegistry::Register("G00305", MakeG00305); }

}  // namespace trio
