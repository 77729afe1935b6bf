/*
 * Drives the level select as two lists inside one page. Start loads the catalogue, builds one card
 * per level, fills the checkpoint list for the first level and then subscribes to events. A
 * pressed card reaches DoClickLv through the catalogue's handler, which switches lists and refills
 * the checkpoint buttons; a pressed button reaches DoClickCheckPoint, which starts a game and
 * hides the page. Whether the checkpoint list's node is active is the only record of which list is
 * showing, so the title and the return button both read it. UpdateCheckPoint also runs on the
 * refresh event, which keeps locks, marks and cards current.
 */
#include "games/link/g003.h"

#include <nlohmann/json.hpp>
#include <utility>

#include "core/configs.h"
#include "core/global_event_handle.h"
#include "core/language.h"
#include "games/link/g00300.h"
#include "games/link/g00305.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_loader.h"
#include "platform/widgets/scroll_list.h"
#include "platform/widgets/text.h"
#include "services/ads_manager.h"
#include "ui/localised_text.h"
#include "ui/number_format.h"
#include "ui/template_paths.h"
#include "ui/utils.h"
#include "ui/video_tip.h"

namespace trio {

namespace {

constexpr const char* kOwner = "G003";
constexpr const char* kLvTemplate = "Prefabs/G00305";
constexpr const char* kCheckPointTemplate = "Prefabs/G00300";

// Only the two lists and their contents are required. The video, timer, return button and titles
// may stay blank, and the page is still built.
std::unique_ptr<engine::Component> MakeG003(engine::Node&, const nlohmann::json& p, std::string& error) {
  G003::Paths s;
  if (!ReadPaths(p,
                 {{"list", &s.scrollView},
                  {"listLv", &s.scrollViewLv},
                  {"gamebox", &s.gamebox},
                  {"gameboxLv", &s.gameboxLv},
                  {"video", &s.video},
                  {"timer", &s.videoTimer},
                  {"return", &s.back},
                  {"title", &s.title},
                  {"titleId", &s.titleId},
                  {"award", &s.award}},
                 error))
    return nullptr;
  if (s.scrollView.empty() || s.scrollViewLv.empty() || s.gamebox.empty() || s.gameboxLv.empty()) {
    error = "G003 needs the lists \"list\" and \"listLv\" and their contents \"gamebox\" and \"gameboxLv\"";
    return nullptr;
  }
  return std::make_unique<G003>(std::move(s));
}

// Accepts null for a widget that was not found, and calls SetActive only on a real change.
void SetShown(engine::Node* node, bool shown) {
  if (node && node->activeSelf() != shown) node->SetActive(shown);
}

// The content of a list grows downwards from the list's top edge.
void SetContentHeight(engine::Node* content, int height) {
  if (!content) return;
  content->SetSizeDelta({content->sizeDelta().x, static_cast<float>(height)});
}

// In normalised scroll terms 1 is the top and 0 the bottom. A null list, or a node without a
// ScrollList, is ignored.
void ScrollToTop(engine::Node* list) {
  if (auto* scroll = list ? list->GetComponent<engine::ScrollList>() : nullptr)
    scroll->SetVerticalNormalizedPosition(1);
}

}  // namespace

G003::G003(Paths paths) : m_paths(std::move(paths)) {}

// Covers a page that goes away without OnDestroy; after OnDestroy the m_subscribed flag makes this
// a no-op.
G003::~G003() { Unsubscribe(); }

void G003::Awake() {
  engine::Node& self = *node();
  ScrollView = NodeAt(self, m_paths.scrollView, kOwner, "checkpoint list");
  ScrollViewLv = NodeAt(self, m_paths.scrollViewLv, kOwner, "level list");
  gamebox = NodeAt(self, m_paths.gamebox, kOwner, "checkpoint content");
  gamebox_LV = NodeAt(self, m_paths.gameboxLv, kOwner, "level content");
  m_videoTimer = Utils::FindWidget<engine::Text>(self, m_paths.videoTimer, kOwner, "countdown text");
  m_title = Utils::FindWidget<engine::Text>(self, m_paths.title, kOwner, "title");
  m_video = Utils::BindButton(self, m_paths.video, kOwner, [this] { OnClickAds(); });
  // Needs both the button and the countdown text, so it has to follow the two lookups above.
  m_videoButton.Bind(m_video, m_videoTimer);
  Utils::BindButton(self, m_paths.back, kOwner, [this] { OnClickReturn(); });
  if (auto* award = Utils::FindWidget<engine::Text>(self, m_paths.award, kOwner, "award text"))
    award->SetText(FormatBonus(kAdsAward));
}

// The order matters: the catalogue must be started before InitUI reads its tables, and the
// handlers go in last, once the cards and buttons they act on exist.
void G003::Start() {
  m_model = &m_catalogue;
  m_catalogue.Start();
  InitUI();
  InitEvent();
}

void G003::Update(float) {
  Utils::BackListener(node(), [this] { OnClickReturn(); });
}

void G003::OnDestroy() {
  Unsubscribe();
  m_videoButton.Kill();
}

// The checkpoint list is filled for the first level even though the level list is what shows at
// the end. That call also reloads the scores and refreshes the cards InitLv has just made.
void G003::InitUI() {
  m_videoButton.ShowIfWaiting();
  InitLv();
  UpdateCheckPoint(M003::kFirstLv);
  ShowLists(false);
}

// The catalogue's handlers are single slots filled by assignment, while the refresh event is a
// shared list keyed by object and method. Unsubscribe has to undo every entry made here.
void G003::InitEvent() {
  m_model->DoClickLvHandler = [this](G00305* btn) { DoClickLv(btn); };
  m_model->DoClickCheckPointHandler = [this](G00300* btn) { DoClickCheckPoint(btn); };
  m_videoButton.Subscribe();
  GlobalEventHandle::AddDoRefreshCheckPoint(this, &G003::UpdateCheckPoint);
  m_subscribed = true;
}

// The handlers capture this page, so they are cleared before it goes. The flag lets OnDestroy and
// the destructor both call this while the removal runs once.
void G003::Unsubscribe() {
  if (!m_subscribed) return;
  m_subscribed = false;
  m_catalogue.DoClickLvHandler = nullptr;
  m_catalogue.DoClickCheckPointHandler = nullptr;
  m_videoButton.Unsubscribe();
  GlobalEventHandle::RemoveDoRefreshCheckPoint(this, &G003::UpdateCheckPoint);
}

// Appends to m_lvs without clearing it, so it is meant to run once per page.
void G003::InitLv() {
  const ConfigTable<TG003>* levels = m_model->m_config_G003;
  if (levels && !levels->empty() && gamebox_LV) {
    SetContentHeight(gamebox_LV, m_model->GetLvBoxHeight() + kLvBoxMargin);
    for (const TG003& lv : *levels) {
      std::string error;
      engine::Node* card = engine::Templates::Instantiate(kLvTemplate, gamebox_LV, error);
      G00305* item = card ? card->GetComponent<G00305>() : nullptr;
      if (!item) {
        // Every card comes from the same template, so the first failure ends the loop rather than
        // logging the same error for each level. A node lacking the component is destroyed so that
        // no blank card stays in the list.
        engine::DevLog::Write(std::string("G003: no level card, ") + kLvTemplate + ": " +
                              (error.empty() ? "no G00305 on it" : error));
        if (card) card->Destroy();
        break;
      }
      item->Init(lv.ID, lv.Star, 0, lv.Count, lv.Lang);
      card->SetActive(true);
      m_lvs.push_back(item);
    }
  }
  UpdateLv();
}

// Turns the stored record of each level into a position among its checkpoints. With keys 11, 12,
// 13, 14 and a record of 13, the match is at n = 3, giving label 3 and progress 0.75. A record
// that matches no key leaves both at 0, and a level without a record counts as -1, locked.
void G003::UpdateLv() {
  for (G00305* card : m_lvs) {
    const auto found = m_model->m_lv_score.find(std::to_string(card->Id()));
    const int record = found == m_model->m_lv_score.end() ? -1 : found->second;
    card->SetIsUnLock(record != -1);
    card->SetLabel(0);
    card->SetProgress(0);
    const std::vector<std::string> keys = m_model->GetcheckPointByLv(card->Id());
    const std::string solved = std::to_string(record);
    for (size_t n = 1; n <= keys.size(); ++n) {
      if (keys[n - 1] != solved) continue;
      card->SetLabel(static_cast<int>(n));
      card->SetProgress(static_cast<float>(n) / static_cast<float>(keys.size()));
      break;
    }
  }
}

// Buttons are made on demand and kept for later levels. A new one is appended, so it lands at
// position i only because the caller asks for 0, 1, 2 and so on and stops at the first null.
G00300* G003::CheckPointButton(size_t i) {
  if (i < m_checkPoints.size()) return m_checkPoints[i];
  if (!gamebox) return nullptr;
  std::string error;
  engine::Node* made = engine::Templates::Instantiate(kCheckPointTemplate, gamebox, error);
  G00300* button = made ? made->GetComponent<G00300>() : nullptr;
  if (!button) {
    engine::DevLog::Write(std::string("G003: no checkpoint button, ") + kCheckPointTemplate + ": " +
                          (error.empty() ? "no G00300 on it" : error));
    if (made) made->Destroy();
    return nullptr;
  }
  m_checkPoints.push_back(button);
  return button;
}

// Redraws the checkpoint list for a level and makes it the current one. All kept buttons are
// hidden first: going from a level with 12 checkpoints to one with 8 reuses the first eight and
// leaves the other four hidden. A level without checkpoints shows no buttons, but the title and
// cards are still refreshed.
void G003::UpdateCheckPoint(int lv) {
  m_model->LoadScore();
  for (G00300* button : m_checkPoints) SetShown(button->node(), false);
  m_curLv = lv;
  const std::vector<std::string> keys = m_model->GetcheckPointByLv(lv);
  if (!keys.empty()) {
    SetContentHeight(gamebox, m_model->GetGameBoxHeightEx(lv) + kGameBoxMargin);
    const auto found = m_model->m_lv_score.find(std::to_string(lv));
    const int record = found == m_model->m_lv_score.end() ? -1 : found->second;
    G00300* first = nullptr;
    for (size_t i = 0; i < keys.size(); ++i) {
      G00300* button = CheckPointButton(i);
      if (!button) break;
      SetShown(button->node(), true);
      // The number shown counts from 1, the stored index from 0.
      button->Init(static_cast<int>(i) + 1, static_cast<int>(i), keys[i]);
      // The record is compared with checkpoint IDs. With a record of 12, IDs up to 12 are solved
      // and open, 13 is open but unsolved, and 14 stays shut. A key missing from the table gives a
      // shut, unsolved button.
      const TG00301* checkPoint = m_model->m_config_G00301->Find(keys[i]);
      // A record of -1 (the level locked) leaves every checkpoint shut.
      button->SetCheckpointStatus(checkPoint && record + 1 >= checkPoint->ID);
      button->SetSolved(checkPoint && record >= checkPoint->ID);
      if (i == 0) first = button;
    }
    // A record of 0 means the level is open with nothing solved. If its first ID is 101, the test
    // above asks 1 >= 101 and fails, so the first button has to be opened here.
    if (record == 0 && first) first->SetCheckpointStatus(true);
  }
  ShowTitle();
  UpdateLv();
}

// ShowLists still titles the page with the previous level; UpdateCheckPoint sets the new one and
// corrects it. Scrolling comes last, when the content has its new height.
void G003::DoClickLv(G00305* btn) {
  ShowLists(true);
  UpdateCheckPoint(btn->Id());
  ScrollToTop(ScrollView);
}

void G003::DoClickCheckPoint(G00300* btn) {
  // A checkpoint the tables lack opens nothing; the list stays where the player is.
  if (m_model->StartNewGame(btn->Key())) node()->SetActive(false);
}

void G003::OnClickAds() {
  AdsManager::GetInstance().Play(AdType::Stimulate, nullptr, nullptr, kAdsAward, nullptr);
}

bool G003::IsShowCheckPoints() const { return ScrollView && ScrollView->activeSelf(); }

// Serves both the return button and the back key. It steps from checkpoints to levels, and from
// levels to the main page.
void G003::OnClickReturn() {
  if (!IsShowCheckPoints()) {
    GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
    return;
  }
  ShowLists(false);
}

// The title comes last because ShowTitle reads which list is active.
void G003::ShowLists(bool checkPoints) {
  SetShown(ScrollView, checkPoints);
  SetShown(ScrollViewLv, !checkPoints);
  ShowTitle();
}

// Falls back to the page's own title id over the level list, and also when the current level is
// not in the table.
void G003::ShowTitle() {
  if (!m_title) return;
  const TG003* lv =
      IsShowCheckPoints() && m_model ? m_model->m_config_G003->Find(std::to_string(m_curLv)) : nullptr;
  ShowTextId(m_title->node(), lv ? lv->Lang : m_paths.titleId);
}

void RegisterG003Component() { engine::ComponentRegistry::Register("G003", MakeG003); }

}  // namespace trio
