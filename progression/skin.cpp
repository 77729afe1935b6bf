/*
 * Draws the skin page from the states and chosen skin held by GM, and turns clicks into a change
 * of skin, an unlock dialog, a video or the way back. Awake finds the widgets, Start draws them
 * and begins listening, and later redraws go through InitUI, which reads GM afresh. A click on a
 * locked skin hands a callback to SkinUnLock; on success that callback puts the skin in use and
 * redraws the page. Skin ids count from 1, while the views and states are indexed from 0.
 */
#include "progression/skin.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "core/language.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/button.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "progression/skin_unlock.h"
#include "services/ads_manager.h"
#include "ui/dialog_manager.h"
#include "ui/localised_text.h"
#include "ui/made_dialog.h"
#include "ui/number_format.h"
#include "ui/template_paths.h"
#include "ui/utils.h"
#include "ui/video_tip.h"

namespace trio {

namespace {

constexpr const char* kOwner = "Skin";
constexpr const char* kUnlockTemplate = "Prefabs/skinBuy";
constexpr int kLockedState = 1;
// The optional label under each preview: in use, ready to use, locked.
constexpr const char* kTextChosen = "TXT_NO_63001";
constexpr const char* kTextUse = "TXT_NO_63002";
constexpr const char* kTextLocked = "TXT_NO_60061";

// Returns null with `error` set when the template entry is unusable. The video, its countdown and
// the award text may be left out; the views, pictures and return button may not. ShowItem indexes
// the three pictures by kOwned, kChosen and kLocked.
std::unique_ptr<engine::Component> MakeSkin(engine::Node&, const nlohmann::json& p, std::string& error) {
  Skin::Paths s;
  if (!ReadPaths(p, {{"video", &s.video}, {"timer", &s.videoTimer}, {"return", &s.back}, {"award", &s.award}},
                 error, {"items", "sprites"}) ||
      !ReadPathList(p, "items", 0, s.items, error) || !ReadPathList(p, "sprites", 3, s.sprites, error))
    return nullptr;
  if (s.items.empty() || s.sprites.empty() || s.back.empty()) {
    error = "Skin needs the skin views \"items\", the status pictures \"sprites\" and \"return\"";
    return nullptr;
  }
  return std::make_unique<Skin>(std::move(s));
}

}  // namespace

// m_sprites is declared before m_paths, so it is copied before the move empties `paths`. Keep that
// member order.
Skin::Skin(Paths paths) : m_sprites(paths.sprites), m_paths(std::move(paths)) {}

Skin::~Skin() {
  *m_alive = false;
  Unsubscribe();
}

void Skin::Awake() {
  engine::Node& self = *node();
  for (size_t i = 0; i < m_paths.items.size(); ++i) {
    engine::Node* item = NodeAt(self, m_paths.items[i], kOwner, "skin view");
    // A view that was not found is stored as null, so that index i still belongs to skin i + 1;
    // ShowItem skips it.
    m_items.push_back(item);
    const int id = static_cast<int>(i) + 1;
    if (auto* button = item ? item->GetComponent<engine::Button>() : nullptr)
      button->AddClickHandler([this, id] { OnClickSkin(id); });
  }
  m_videoTimer = Utils::FindWidget<engine::Text>(self, m_paths.videoTimer, kOwner, "countdown text");
  m_video = m_paths.video.empty() ? nullptr : Utils::BindButton(self, m_paths.video, kOwner, [this] { OnClickAds(); });
  m_videoButton.Bind(m_video, m_videoTimer);
  Utils::BindButton(self, m_paths.back, kOwner, [this] { OnClickReturn(); });
  if (auto* award = Utils::FindWidget<engine::Text>(self, m_paths.award, kOwner, "award text"))
    award->SetText(FormatBonus(kAdsAward));
}

void Skin::Start() {
  InitUI();
  m_videoButton.Subscribe();
  // A trial that ends while the page is up takes its mark away at once.
  GlobalEventHandle::DoTransiformSkin.Add(this, &Skin::InitUI);
  m_subscribed = true;
}

void Skin::OnEnable() {
  // Before Start has run there is nothing to redraw, as Start makes the first draw itself.
  if (started()) InitUI();
}

void Skin::Update(float) {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void Skin::OnDestroy() {
  Unsubscribe();
  m_videoButton.Kill();
}

// Runs from both OnDestroy and the destructor; the flag makes the second call do nothing, and also
// covers a page that never started.
void Skin::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  m_videoButton.Unsubscribe();
  GlobalEventHandle::DoTransiformSkin.Remove(this, &Skin::InitUI);
}

void Skin::InitUI() {
  m_videoButton.ShowIfWaiting();
  GM& gm = GM::GetInstance();
  const std::vector<int> states = gm.GetSkinData();
  const int chosen = gm.SkinID();
  // Stops at the shorter list: with two views and three states the third state is not drawn, and a
  // view without a state keeps its template look.
  for (size_t i = 0; i < m_items.size() && i < states.size(); ++i)
    ShowItem(i, states[i], chosen == static_cast<int>(i) + 1);
}

void Skin::ShowItem(size_t index, int state, bool chosen) {
  engine::Node* item = m_items[index];
  if (!item) return;
  const bool locked = state == kLockedState;
  // Locked wins over chosen. State 1 gives picture 2 even for the chosen skin; state 0 or 2 (a
  // trial) gives picture 1 when chosen and picture 0 otherwise.
  const size_t look = locked ? kLocked : chosen ? kChosen : kOwned;
  if (auto* status = Utils::FindWidget<engine::Image>(*item, "img_status", kOwner, "status image"))
    status->SetPicture(m_sprites[look]);
  if (engine::Node* label = item->Find("txt_state"))
    ShowTextId(label, locked ? kTextLocked : chosen ? kTextChosen : kTextUse);
  if (engine::Node* lock = item->Find("img_lock")) lock->SetActive(locked);
}

void Skin::OnClickSkin(int id) {
  const std::vector<int> states = GM::GetInstance().GetSkinData();
  // With two states, ids 1 and 2 pass and map to entries 0 and 1; 0 and 3 are ignored.
  if (id < 1 || static_cast<size_t>(id) > states.size()) return;
  if (states[static_cast<size_t>(id) - 1] != kLockedState) {
    GM::GetInstance().SetLocalSkinID(id);
    InitUI();
    return;
  }
  MadeDialog<SkinUnLock> made = MakeDialog<SkinUnLock>(kUnlockTemplate, "SkinUnLock");
  if (!made.component) return;
  made.component->Load(id);
  // The callback holds its own share of the flag, so it can test it after the page is gone. The
  // skin is put in use either way; only the redraw needs the page.
  made.component->SetOnUnlockSuccess([this, alive = m_alive](int unlocked) {
    GM::GetInstance().SetLocalSkinID(unlocked);
    if (*alive) InitUI();
  });
  DialogManager::GetInstance()->show(std::move(made.tree), false);
}

void Skin::OnClickAds() {
  // No callbacks are passed, so the page itself does nothing when this video ends.
  AdsManager::GetInstance().Play(AdType::Stimulate, nullptr, nullptr, kAdsAward, nullptr);
}

void Skin::OnClickReturn() { GlobalEventHandle::EmitClickPageButtonHandle("main", 0); }

void RegisterSkinPageComponents() {
  engine::ComponentRegistry::Register("Skin", MakeSkin);
  RegisterSkinUnLockComponent();
}

}  // namespace trio
