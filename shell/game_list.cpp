/*
 * Runs the main page, which shows either the card list with its animated record tiles or a
 * container with one play screen. Awake finds the nodes by their template paths, and Start draws
 * the first state and then subscribes to the event hub. Init and OnClickStartGame both go through
 * LoadGame, which sets up the top buttons and shows the screen. Screens are kept by game id in
 * m_gameDict and hidden while another one is up. Nodes may be null when the template lacks them,
 * so they are tested before use.
 */
#include "shell/game_list.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "services/ads_manager.h"
#include "services/ads_scripts.h"
#include "core/audio_manager.h"
#include "core/configs.h"
#include "core/gm.h"
#include "core/language.h"
#include "core/language_component.h"
#include "games/common/game_module.h"
#include "games/drop/g00201.h"
#include "games/merge/g00101.h"
#include "ui/template_paths.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/component_registry.h"
#include "platform/templates/template_fields.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/node_tweens.h"
#include "platform/tween/tween_engine.h"
#include "platform/tween/tweens.h"
#include "platform/widgets/button.h"
#include "platform/widgets/graphic.h"
#include "platform/widgets/image.h"
#include "platform/widgets/text.h"
#include "platform/world.h"
#include "services/achive_data.h"
#include "shell/page_view.h"
#include "ui/utils.h"
#include "ui/video_tip.h"

namespace trio {

namespace {

constexpr const char* kVideoReadyText = "TXT_NO_50037";
constexpr const char* kLeaveQuestion = "TXT_NO_50052";
constexpr int kSmallestGame1Record = 5;   // shown until a 6 or more was merged
constexpr int kSmallestGame2Record = 64;  // shown until more than 64 was merged
// The five arrow steps take 5 * 0.5 = 2.5 s and the move another 0.5 s, which makes 3.0. A change
// to either in PlayRecordAni has to be carried over to this value.
constexpr float kMergeStepAt = 3.0f;      // the game-2 demonstration merges 3 s into its cycle

constexpr const char* kOwner = "GameList";

// Null nodes and nodes without an image are passed over, so callers can hand in an optional child
// such as the trail unchecked.
void SetImageColor(engine::Node* n, engine::Color color) {
  if (!n) return;
  if (auto* image = n->GetComponent<engine::Image>()) image->SetColor(color);
}

}  // namespace

GameList* GameList::s_instance = nullptr;

GameList::GameList(Paths paths) : m_paths(std::move(paths)) {}

GameList::~GameList() {
  if (s_instance == this) s_instance = nullptr;
}

GameList* GameList::GetInstance() { return s_instance; }

// The empty string means that no module is registered for the id; HasGameScreen relies on this.
std::string GameList::GameScreenTemplate(int id) {
  const GameModule* game = GameModules::Find(id);
  return game ? game->ScreenTemplate() : std::string();
}

// A game counts as playable only when its module names a template and that file is found. Without
// a world or its resources the answer is false too.
bool GameList::HasGameScreen(int id) {
  const std::string path = GameScreenTemplate(id);
  if (path.empty()) return false;
  const engine::World* world = engine::World::TryGet();
  return world && world->resources && world->resources->FindFile(path, {".json"}).has_value();
}

void GameList::Awake() {
  s_instance = this;
  engine::Node& self = *node();
  gamelist = NodeAt(self, m_paths.gamelist, kOwner, "card list");
  content = NodeAt(self, m_paths.content, kOwner, "game container");
  m_video = NodeAt(self, m_paths.video, kOwner, "video button");
  m_videoTimer = Utils::FindWidget<engine::Text>(self, m_paths.videoTimer, kOwner, "video countdown");
  m_btn_return = NodeAt(self, m_paths.btnReturn, kOwner, "return button");
  m_maxNumber01 = Utils::FindWidget<G00101>(self, m_paths.maxNumber01, kOwner, "game-1 record tile");
  m_maxNumber02 = Utils::FindWidget<G00201>(self, m_paths.maxNumber02, kOwner, "game-2 record tile");
  m_maxNumber03 = Utils::FindWidget<G00201>(self, m_paths.maxNumber03, kOwner, "game-2 merging tile");
  m_txt_maxScore01 = Utils::FindWidget<engine::Text>(self, m_paths.maxScore01, kOwner, "game-1 best");
  m_txt_maxScore02 = Utils::FindWidget<engine::Text>(self, m_paths.maxScore02, kOwner, "game-2 best");
  m_txt_maxScore03 = Utils::FindWidget<engine::Text>(self, m_paths.maxScore03, kOwner, "game-3 progress");
  m_node001 = NodeAt(self, m_paths.node001, kOwner, "game-1 tile holder");
  m_node002 = NodeAt(self, m_paths.node002, kOwner, "game-2 moving tile");
  m_arrow = NodeAt(self, m_paths.arrow, kOwner, "game-2 arrow");
  m_img_finger = NodeAt(self, m_paths.finger, kOwner, "guide finger");
  m_img_arrow = NodeAt(self, m_paths.fingerArrow, kOwner, "guide arrow");
  m_dots = NodeAt(self, m_paths.dots, kOwner, "page indicator");
  if (gamelist) {
    std::vector<PageView*> views;
    gamelist->GetComponentsInChildren(views);
    // Only the first page view below the card list drives the page indicator.
    if (!views.empty()) m_pageView = views.front();
  }
  // The record tiles are the games' own tile components. Here they only illustrate a card, so they
  // must not catch the touch meant for it.
  if (m_maxNumber01) MakeDecorative(m_maxNumber01->node());
  if (m_maxNumber02) MakeDecorative(m_maxNumber02->node());
  if (m_maxNumber03) MakeDecorative(m_maxNumber03->node());
  if (m_btn_return)
    if (auto* button = m_btn_return->GetComponent<engine::Button>())
      button->AddClickHandler([this] { OnClickReturn(); });
  if (m_video)
    if (auto* button = m_video->GetComponent<engine::Button>())
      button->AddClickHandler([this] { OnClickVideo(); });
}

// Covers the whole subtree: graphics stop being touch targets and buttons are disabled, while the
// look stays as it is.
void GameList::MakeDecorative(engine::Node* n) {
  if (!n) return;
  std::vector<engine::Graphic*> graphics;
  n->GetComponentsInChildren(graphics);
  for (engine::Graphic* g : graphics) g->SetRaycastTarget(false);
  std::vector<engine::Button*> buttons;
  n->GetComponentsInChildren(buttons);
  for (engine::Button* b : buttons) b->SetEnabled(false);
}

void GameList::Start() {
  // Has to come before Init, which reaches PlayRecordAni through LoadGame. Once the demonstration
  // runs, the tile is no longer at its resting place, and each cycle starts from the position
  // saved here.
  if (m_node002) m_savePage2Block = m_node002->localPosition();
  Init();
  PlayRecordAni();
  InitEvent();
  if (GM::GetInstance().isFirstGame()) GM::GetInstance().SetFristGame();
}

void GameList::OnEnable() {
  // The first showing is the start's business.
  if (started()) PlayRecordAni();
}

// The sequences loop without end and their callbacks use `this` and the tiles, so they must be
// stopped together with the event handlers.
void GameList::OnDestroy() {
  RemoveEvent();
  StopRecordAni();
  m_adsTipAni.Kill();
  if (s_instance == this) s_instance = nullptr;
}

void GameList::Update(float) {
  RefreshDots();
  Utils::BackListener(node(), [this] { OnBack(); });
}

void GameList::RefreshDots() {
  // The page last drawn is remembered, so the colours are written only after a page change and not
  // on every update.
  if (!m_dots || !m_pageView || m_pageView->PageIdx() == m_dotPage) return;
  m_dotPage = m_pageView->PageIdx();
  // The current page's dot is opaque and the others are at 0.4: on page 1 of three the alphas are
  // 0.4, 1 and 0.4.
  for (size_t i = 0; i < m_dots->ChildCount(); ++i)
    SetImageColor(m_dots->Child(i), {1, 1, 1, static_cast<int>(i) == m_dotPage ? 1.0f : 0.4f});
}

// The flag keeps a second call from adding the handlers twice. Init itself handles the home event,
// so going home redraws the page the same way as the start does.
void GameList::InitEvent() {
  if (m_subscribed) return;
  m_subscribed = true;
  GlobalEventHandle::AddDoGoHome(this, &GameList::Init);
  GlobalEventHandle::OnRefreshAchiveHandle.Add(this, &GameList::RefreshRecord);
  GlobalEventHandle::OnRefreshMaxScoreHandle.Add(this, &GameList::RefreshMaxScore);
  GlobalEventHandle::AddAdsHandle(this, &GameList::OnRefreshAdsTimer);
}

void GameList::RemoveEvent() {
  if (!m_subscribed) return;
  m_subscribed = false;
  GlobalEventHandle::RemoveDoGoHome(this, &GameList::Init);
  GlobalEventHandle::OnRefreshAchiveHandle.Remove(this, &GameList::RefreshRecord);
  GlobalEventHandle::OnRefreshMaxScoreHandle.Remove(this, &GameList::RefreshMaxScore);
  GlobalEventHandle::RemoveAdsHandle(this, &GameList::OnRefreshAdsTimer);
}

// Runs at the start and again on every home event, so it must give the right picture from any
// earlier state.
void GameList::Init() {
  GM& gm = GM::GetInstance();
  // A saved game this build cannot open leaves the card list up.
  const bool resumes = gm.isSavedGame() && HasGameScreen(gm.GetSavedGameID());
  // Both switches come before LoadGame, which reads them: the container decides on the top buttons
  // and the card list on the demonstrations.
  if (gamelist) gamelist->SetActive(!resumes);
  if (content) content->SetActive(resumes);
  // Called even when there is nothing to resume, since LoadGame also restarts the demonstrations
  // and sets the top buttons before it looks at the id.
  LoadGame(gm.GetSavedGameID(), gm.GetScore(3), false);
  // One call is enough: either accepted id refreshes the tiles of both games.
  RefreshRecord(3);
  RefreshMaxScore({std::to_string(gm.GetScoreRecord(1)), std::to_string(gm.GetScoreRecord(2)),
                   std::to_string(gm.GetScoreRecord(3))});
}

// Id 0 means no game. A game whose screen cannot be opened does not count as running, so the back
// key then asks about leaving.
bool GameList::IsGameRunning() const {
  const int id = GM::GetInstance().GameId();
  return id != 0 && HasGameScreen(id);
}

// Refreshes the page around the game first and then shows the screen of `id`; id 0 or a game
// without a screen stops after the first part. `value` is handed on to the game's module, and
// `isPageIn` adds the entrance animation.
void GameList::LoadGame(int id, int value, bool isPageIn) {
  const bool hasScreen = HasGameScreen(id);
  // A play screen covers the card list: its demonstrations stop and its cards take no touch.
  if (hasScreen && gamelist) gamelist->SetActive(false);
  PlayRecordAni();
  if (AdsManager::GetInstance().IsWatch()) {
    ShowVideoReady();
    PlayAdsTipAni();
  }
  // Reads the container as the caller left it, since it is switched on only further down. A caller
  // that wants the return and video buttons must activate it beforehand.
  if (content && content->activeSelf())
    ShowTopBtn();
  else
    HideTopBtn();
  if (id == 0) return;
  if (!hasScreen) {
    // The insert succeeds only the first time for an id, so repeated visits home do not fill the
    // log with the same line.
    if (m_reportedNoScreen.insert(id).second)
      engine::DevLog::Write("GameList: game " + std::to_string(id) + " has no play screen in this build");
    return;
  }
  if (content) content->SetActive(true);
  // All screens go off first, so exactly the one chosen below is visible in the container.
  for (auto& [gameId, screen] : m_gameDict)
    if (screen) screen->SetActive(false);
  auto found = m_gameDict.find(id);
  // An entry whose screen is null is treated like a missing one, and the screen is made again. A
  // kept screen gets StartNewGame, a new one gets ScreenMade, never both in one call.
  if (found != m_gameDict.end() && found->second) {
    found->second->SetActive(true);
    if (GameModule* game = GameModules::Find(id)) game->StartNewGame(value);
  } else if (content) {
    std::string error;
    engine::Node* screen = engine::Templates::Instantiate(GameScreenTemplate(id), content, error);
    if (!screen) {
      engine::DevLog::Write("GameList: " + error);
      // Nothing was stored in the dictionary, so the next call for this id tries to build the
      // screen again.
      return;
    }
    screen->StretchToParent();
    m_gameDict[id] = screen;
    if (GameModule* game = GameModules::Find(id)) game->ScreenMade(value);
  }
  if (isPageIn) PlayGameIn();
}

void GameList::PlayGameIn() {
  if (!content) return;
  // A second start during the animation would otherwise leave two sequences scaling the same node.
  engine::Tweens::Current().Kill(content);
  content->SetLocalScale(0.3f);
  auto in = engine::Tweens::Sequence();
  // Grows from 0.3 to 1.1 in 0.3 s and settles at 1.0 in another 0.1 s. The target set below is
  // what lets the Kill above find the sequence next time.
  in.Append(engine::DOScale(content, 1.1f, 0.3f)).Append(engine::DOScale(content, 1.0f, 0.1f));
  in.SetTarget(content);
}

void GameList::OnClickStartGame(int id) {
  PlaySoundEffect("sound_eff_button");
  if (gamelist) gamelist->SetActive(false);
  if (content) content->SetActive(true);
  LoadGame(id, 0, true);
  GM::GetInstance().SetGameId(id);
}

void GameList::OnClickReturn() {
  ShowInterstitialAdIfAny();
  const int id = GM::GetInstance().GameId();
  // The game's own return shows its pause dialog; a game without a model here has nothing to
  // pause, so the player simply goes home.
  GameModule* game = GameModules::Find(id);
  // True means the game has dealt with the return itself, and the page stays as it is.
  if (game && game->TakeReturn(node())) return;
  if (id != 0) engine::DevLog::Write("GameList: game " + std::to_string(id) + " takes no return; going home");
  HideTopBtn();
  // This comes back to Init through the subscription, which then decides between the card list and
  // the container.
  GlobalEventHandle::EmitDoGoHome();
  GlobalEventHandle::EmitClickPageButtonHandle("main", 0);
}

// With a game on screen the back key takes the same path as the return button; on the card list it
// asks before leaving the program.
void GameList::OnBack() {
  if (IsGameRunning()) {
    OnClickReturn();
    return;
  }
  Utils::ShowConfirmOrCancel([] { Utils::ExitGame(); }, nullptr, kLeaveQuestion);
}

void GameList::OnClickVideo() {
  AdsManager::GetInstance().Play(AdType::Stimulate, nullptr, nullptr, 5, nullptr);
}

void GameList::HideTopBtn() {
  if (m_video) m_video->SetActive(false);
  if (m_videoTimer) m_videoTimer->node()->SetActive(false);
  if (m_btn_return) m_btn_return->SetActive(false);
}

void GameList::ShowTopBtn() {
  if (m_btn_return) m_btn_return->SetActive(true);
  if (m_videoTimer) m_videoTimer->node()->SetActive(true);
  // The countdown without its button would point at nothing.
  if (m_video) m_video->SetActive(true);
}

void GameList::RefreshMaxScore(const GlobalEventHandle::MaxScoreTexts& array) {
  if (m_txt_maxScore01) m_txt_maxScore01->SetText(array[0]);
  if (m_txt_maxScore02) m_txt_maxScore02->SetText(array[1]);
  if (m_txt_maxScore03) {
    // The third text is a key into the level table and is not shown itself. A row with Level 12
    // gives "12/300"; a key without a row gives "0/300".
    const TG00301* record = Configs::TG00301.Find(array[2]);
    m_txt_maxScore03->SetText(std::to_string(record ? record->Level : 0) + "/300");
  }
}

void GameList::RefreshRecord(int id) {
  // The event comes with the id of any achievement, but only records 3 and 6 feed the tiles.
  if (id != 3 && id != 6) return;
  AchiveData& records = AchiveData::GetInstance();
  if (m_maxNumber01) {
    const int best = records.Get(3).value;
    // A best of 0 or 5 shows 5, a best of 7 shows 7.
    m_maxNumber01->setNum(best < 6 ? kSmallestGame1Record : best);
  }
  // A record of 32 is raised to 64, one of 128 stays. The demonstration reads this member in its
  // callbacks, so a new record is used without rebuilding the sequence.
  m_record_number = std::max(records.Get(6).value, kSmallestGame2Record);
  if (m_maxNumber02) m_maxNumber02->setNum(m_record_number);
  if (m_maxNumber03) m_maxNumber03->setNum(m_record_number);
}

void GameList::StopRecordAni() {
  m_recordAni01.Kill();
  m_recordAni02.Kill();
  // The tile's fade is started from a callback and is not part of the sequence, so killing the
  // sequence would leave it running.
  m_demoFade.Kill();
}

void GameList::PlayRecordAni() {
  StopRecordAni();
  // No demonstration runs while the list is out of sight; this is why LoadGame hides the list
  // before it calls here.
  if (!gamelist || !gamelist->activeInHierarchy()) return;

  if (m_node001) {
    engine::Node* holder = m_node001;
    auto wiggle = engine::Tweens::Sequence();
    // The turns of 5, -10 and 5 degrees add up to 0 over a 2 s cycle. The reset at its start also
    // clears an angle left by a sequence that was stopped halfway.
    wiggle.AppendCallback([holder] { holder->SetRotation(0); })
        .Append(engine::DORotateBy(holder, 5, 0.5f).SetEase(engine::Ease::Linear))
        .Append(engine::DORotateBy(holder, -10, 1.0f).SetEase(engine::Ease::Linear))
        .Append(engine::DORotateBy(holder, 5, 0.5f).SetEase(engine::Ease::Linear))
        .SetLoops(-1)
        .SetTarget(holder);
    m_recordAni01 = wiggle;
  }

  if (m_node002 && m_maxNumber02 && m_maxNumber03) {
    engine::Node* mover = m_node002;
    engine::Node* trail = m_node002->Find("img_02");
    engine::Graphic* arrow = m_arrow ? m_arrow->GetComponent<engine::Graphic>() : nullptr;
    // Used as the mover's local position below, so the two nodes have to share one coordinate
    // space for the tile to land on the other.
    const engine::Vec2 landing = m_maxNumber02->node()->localPosition();
    auto merge = engine::Tweens::Sequence();
    merge.AppendCallback([this, mover, trail, arrow] {
      m_demoFade.Kill();
      // The previous cycle left the tile at the landing place, transparent and with its number
      // doubled; this callback undoes all of that.
      mover->SetLocalPosition(m_savePage2Block);
      SetImageColor(mover, {1, 1, 1, 1});
      SetImageColor(trail, {1, 1, 1, 1});
      m_maxNumber03->FadeIn();
      // The fade-in plays from the next update; the cycle's first frame must not show a bare tile.
      if (m_maxNumber03->img_block) m_maxNumber03->img_block->SetAlpha(1);
      if (m_maxNumber03->txt_number) m_maxNumber03->txt_number->SetAlpha(1);
      m_maxNumber03->node()->SetLocalScale(1.0f);
      m_maxNumber02->setNum(m_record_number);
      m_maxNumber03->setNum(m_record_number);
      if (arrow) arrow->SetAlpha(1);
    });
    // The arrow blinks twice and is gone after 2.5 s. Without an arrow, equal pauses take the
    // place of the fades, so the merge still falls at kMergeStepAt.
    for (float alpha : {0.5f, 1.0f, 0.5f, 1.0f, 0.0f}) {
      if (arrow)
        merge.Append(engine::DOFade(arrow, alpha, 0.5f));
      else
        merge.AppendInterval(0.5f);
    }
    merge.Append(engine::DOLocalMove(mover, landing, 0.5f));
    merge.AppendCallback([this, mover, trail] {
      SetImageColor(mover, {1, 1, 1, 0});
      SetImageColor(trail, {1, 1, 1, 0});
      m_maxNumber03->HideNumber();
      // Shows the result of the merge: with a record of 64 both tiles change to 128 until the next
      // cycle sets them back.
      m_maxNumber02->setNum(m_record_number * 2);
      m_maxNumber03->setNum(m_record_number * 2);
      // The tile's own fade; the sequence waits for it below and stops it when it restarts.
      m_demoFade = m_maxNumber03->FadeOut();
    });
    merge.AppendInterval(0.8f);
    // Insert places the growth at a fixed time, alongside the 0.8 s pause, so it plays from 3.0 to
    // 3.5 s while the tile fades. The last pause then ends the cycle at 4.8 s.
    merge.Insert(kMergeStepAt, engine::DOScale(m_maxNumber03->node(), 1.5f, 0.5f));
    merge.AppendInterval(1.0f);
    merge.SetLoops(-1).SetTarget(mover);
    m_recordAni02 = merge;
  }
}

void GameList::OnRefreshAdsTimer(const std::string& timer, bool isWatch) {
  // The countdown belongs to the play screen, so ticks are ignored while the container is off;
  // LoadGame sets the ready state itself when a video waits.
  if (!content || !content->activeSelf()) return;
  if (isWatch || AdsManager::GetInstance().IsWatch())
    ShowVideoReady();
  else
    ShowCountdown(timer);
  if (isWatch)
    PlayAdsTipAni();
  else
    StopAdsTipsAni();
}

void GameList::ShowVideoReady() {
  if (!m_videoTimer) return;
  if (LanguageComponent* localised = TimerLabel()) {
    localised->SetEnabled(true);
    localised->SetText(kVideoReadyText);
  }
  m_videoTimer->SetText(Language::GetText(kVideoReadyText));  // right already before the label starts
}

void GameList::ShowCountdown(const std::string& timer) {
  if (!m_videoTimer) return;
  // The label's text id must not take the countdown's place when the label first shows.
  if (LanguageComponent* localised = TimerLabel()) localised->SetEnabled(false);
  m_videoTimer->SetText(timer);
}

// Returns the first live localised text on the countdown's node, or null. Components marked as
// destroyed can still be in the list and are skipped; a second live one is logged but not used.
LanguageComponent* GameList::TimerLabel() const {
  if (!m_videoTimer) return nullptr;
  LanguageComponent* label = nullptr;
  for (const auto& c : m_videoTimer->node()->components())
    if (auto* localised = dynamic_cast<LanguageComponent*>(c.get()); localised && !localised->destroyed()) {
      if (label) {
        engine::DevLog::Write("GameList: the video countdown has more than one localised text");
        break;
      }
      label = localised;
    }
  return label;
}

engine::Node* GameList::VideoIcon() const { return m_video ? m_video->Find("icon") : nullptr; }

void GameList::PlayAdsTipAni() {
  engine::Node* icon = VideoIcon();
  if (!icon) return;
  // The member holds a single animation, so the old one must be stopped before its handle is
  // overwritten.
  m_adsTipAni.Kill();
  m_adsTipAni = PlayVideoTip(icon);
}

void GameList::StopAdsTipsAni() {
  // The countdown calls this every frame; an icon at rest needs nothing.
  if (!m_adsTipAni.IsActive()) return;
  m_adsTipAni.Kill();
  // Killing the animation leaves the icon in whatever pose it had, so it is put back to rest.
  if (engine::Node* icon = VideoIcon()) RestVideoIcon(icon);
}

namespace {

bool ReadGameListPaths(const nlohmann::json& p, GameList::Paths& paths, std::string& error) {
  if (!ReadPaths(p,
                 {{"gamelist", &paths.gamelist},
                  {"content", &paths.content},
                  {"video", &paths.video},
                  {"videoTimer", &paths.videoTimer},
                  {"return", &paths.btnReturn},
                  {"maxNumber01", &paths.maxNumber01},
                  {"maxNumber02", &paths.maxNumber02},
                  {"maxNumber03", &paths.maxNumber03},
                  {"maxScore01", &paths.maxScore01},
                  {"maxScore02", &paths.maxScore02},
                  {"maxScore03", &paths.maxScore03},
                  {"node001", &paths.node001},
                  {"node002", &paths.node002},
                  {"arrow", &paths.arrow},
                  {"finger", &paths.finger},
                  {"fingerArrow", &paths.fingerArrow},
                  {"dots", &paths.dots}},
                 error))
    return false;
  // Only these two paths are required; any other may stay empty, and that part of the page is then
  // left out.
  if (paths.gamelist.empty() || paths.content.empty()) {
    error = "GameList needs the card list in \"gamelist\" and the game container in \"content\"";
    return false;
  }
  return true;
}

}  // namespace

// Both types must be registered before a template that names them is built. Each factory returns
// null with `error` set when its fields are wrong.
void RegisterGameListComponents() {
  engine::ComponentRegistry::Register(
      "GameList",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        GameList::Paths paths;
        if (!ReadGameListPaths(p, paths, error)) return nullptr;
        return std::make_unique<GameList>(std::move(paths));
      });
  // {"type": "PageView", "content": "strip", "scrollSpeed": 800}
  engine::ComponentRegistry::Register(
      "PageView",
      [](engine::Node&, const nlohmann::json& p, std::string& error) -> std::unique_ptr<engine::Component> {
        std::string contentPath;
        // Stays at 800 when the template gives no speed.
        float speed = 800;
        if (!engine::CheckMembers(p, {"content", "scrollSpeed"}, error) ||
            !engine::ReadMember(p, "content", contentPath, error) ||
            !engine::ReadMember(p, "scrollSpeed", speed, error))
          return nullptr;
        if (speed <= 0) {
          error = "\"scrollSpeed\" must be above 0";
          return nullptr;
        }
        return std::make_unique<PageView>(std::move(contentPath), speed);
      });
}

}  // namespace trio
