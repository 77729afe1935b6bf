/*
 * Shows one locked skin with its price and unlocks it by payment or by video. The page calls Load
 * and sets the callback before the dialog is shown. Both ways of unlocking then follow the same
 * order: store the skin's new state in GM, run the callback, close the dialog. The callback
 * redraws the skin page from GM, so the state has to be stored first.
 */
#include "progression/skin_unlock.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/gm.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/world.h"
#include "services/ads_manager.h"
#include "ui/dialog_manager.h"
#include "ui/template_paths.h"
#include "ui/toast_manager.h"
#include "ui/utils.h"

namespace trio {

namespace {

constexpr const char* kOwner = "SkinUnLock";
constexpr const char* kTextShort = "TXT_NO_50001";
// The skin states written here; the skin page treats 1 as locked and any other value as usable.
constexpr int kOwnedState = 0;
constexpr int kTrialState = 2;

std::unique_ptr<engine::Component> MakeSkinUnLock(engine::Node&, const nlohmann::json& p, std::string& error) {
  SkinUnLock::Paths s;
  if (!ReadPaths(p,
                 {{"icon", &s.icon},
                  {"price", &s.price},
                  {"buy", &s.buy},
                  {"video", &s.video},
                  {"close", &s.close}},
                 error, {"skins"}) ||
      !ReadPathList(p, "skins", SkinUnLock::prices.size(), s.skins, error))
    return nullptr;
  if (s.icon.empty() || s.price.empty() || s.buy.empty() || s.video.empty() || s.close.empty() ||
      s.skins.empty()) {
    error = "SkinUnLock needs \"skins\", \"icon\", \"price\", \"buy\", \"video\" and \"close\"";
    return nullptr;
  }
  return std::make_unique<SkinUnLock>(std::move(s));
}

// Guards each lookup in `prices`: with two entries, ids 1 and 2 pass, 0 and 3 fail.
bool HasPrice(int skinID) { return skinID >= 1 && static_cast<size_t>(skinID) <= SkinUnLock::prices.size(); }

}  // namespace

SkinUnLock::SkinUnLock(Paths paths) : m_skins(paths.skins), m_paths(std::move(paths)) {}

SkinUnLock::~SkinUnLock() { *m_alive = false; }

void SkinUnLock::Awake() {
  engine::Node& self = *node();
  m_skinIcon = Utils::FindWidget<engine::Image>(self, m_paths.icon, kOwner, "skin picture");
  m_skinPrice = Utils::FindWidget<engine::Text>(self, m_paths.price, kOwner, "price text");
  Utils::BindButton(self, m_paths.buy, kOwner, [this] { OnClickBuy(); });
  Utils::BindButton(self, m_paths.video, kOwner, [this] { OnClickVedio(); });
  Utils::BindButton(self, m_paths.close, kOwner, [this] { OnClickClose(); });
}

// An ignored id leaves the previous skin, picture and price in place. Id 2 gives index 1, so the
// text reads "100".
void SkinUnLock::Load(int skinID) {
  if (!HasPrice(skinID)) return;
  m_skinID = skinID;
  const size_t index = static_cast<size_t>(skinID) - 1;
  if (m_skinIcon && index < m_skins.size()) m_skinIcon->SetPicture(m_skins[index]);
  if (m_skinPrice) m_skinPrice->SetText(std::to_string(prices[index]));
}

void SkinUnLock::OnClickVedio() {
  const int id = m_skinID;
  std::shared_ptr<bool> alive = m_alive;
  // The trial is the player's once the video has played, even when the dialog went meanwhile.
  auto finished = [this, alive, id, success = OnUnlockSuccess] {
    GM& gm = GM::GetInstance();
    gm.SetSkinData(id, kTrialState);
    gm.SetSkinFreeTime(id, engine::World::Get().clock->LocalNow());
    if (success) success(id);
    if (*alive) Close();
  };
  AdsManager::GetInstance().Play(AdType::Skin, finished, nullptr, kVideoAward, nullptr);
}

void SkinUnLock::OnClickBuy() {
  if (!HasPrice(m_skinID)) return;
  const int price = prices[static_cast<size_t>(m_skinID) - 1];
  GM& gm = GM::GetInstance();
  // Too few diamonds: nothing is spent or stored, and the dialog stays open behind the toast.
  if (!gm.isFullGEM(price)) {
    ToastManager::Show(kTextShort, true);
    return;
  }
  gm.ConsumeGEM(price);
  gm.SetSkinData(m_skinID, kOwnedState);
  if (OnUnlockSuccess) OnUnlockSuccess(m_skinID);
  // Closing comes last, since the lines above still read the dialog's members.
  Close();
}

void SkinUnLock::OnClickClose() { Close(); }

void SkinUnLock::Close() { DialogManager::CloseDialogOf(node()); }

void RegisterSkinUnLockComponent() { engine::ComponentRegistry::Register("SkinUnLock", MakeSkinUnLock); }

}  // namespace trio
