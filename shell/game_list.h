// The main page of the shell, with two faces: the card list, where each game's card shows the
// player's records and a looping demonstration, and the game container that holds the play
// screen of the game being played. It makes each play screen on first use and keeps it,
// resumes the saved game at start, shows the video button above a running game and routes the
// back key.
#pragma once

#include <map>
#include <set>
#include <string>

#include "core/global_event_handle.h"
#include "platform/geometry.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00101;
class G00201;
class LanguageComponent;
class PageView;

class GameList : public engine::Component {
 public:
  struct Paths {
    std::string gamelist, content, video, videoTimer, btnReturn, maxNumber01, maxNumber02, maxNumber03,
        maxScore01, maxScore02, maxScore03, node001, node002, arrow, finger, fingerArrow;
    std::string dots;  // optional page indicator: one image per card
  };

  explicit GameList(Paths paths);
  ~GameList() override;
  std::string_view ClassName() const override { return "GameList"; }
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnEnable() override;
  void OnDestroy() override;

  // The game list of the running main scene; null when there is none.
  static GameList* GetInstance();

  // Whether game `id` has a play screen in this build (its template exists); a card without
  // one shows its records but a tap on it does nothing.
  static bool HasGameScreen(int id);
  // The template of game `id`'s play screen ("Prefabs/G001", ...); empty for any other id.
  static std::string GameScreenTemplate(int id);

  void LoadGame(int id, int value, bool isPageIn);
  void OnClickStartGame(int id);
  void OnClickReturn();
  void HideTopBtn();
  void ShowTopBtn();
  void RefreshMaxScore(const GlobalEventHandle::MaxScoreTexts& array);
  void PlayGuideAni() {}
  void StopGuideAni() {}

  // The card scroller inside the card list (the main scene sets its tap handler); null when the
  // template has none.
  PageView* GetPageView() const { return m_pageView; }
  // Whether a game is being played (its id is set and it has a play screen).
  bool IsGameRunning() const;
  // The back key's action on this page: the running game's return, else the leave question.
  void OnBack();
  // The free-diamond button above a game.
  void OnClickVideo();

  engine::Node* gamelist = nullptr;
  engine::Node* content = nullptr;
  std::map<int, engine::Node*> m_gameDict;
  engine::Node* m_video = nullptr;
  engine::Text* m_videoTimer = nullptr;
  engine::Node* m_btn_return = nullptr;
  G00101* m_maxNumber01 = nullptr;
  G00201* m_maxNumber02 = nullptr;
  G00201* m_maxNumber03 = nullptr;
  engine::Text* m_txt_maxScore01 = nullptr;
  engine::Text* m_txt_maxScore02 = nullptr;
  engine::Text* m_txt_maxScore03 = nullptr;
  engine::Node* m_node001 = nullptr;
  engine::Node* m_node002 = nullptr;
  engine::Node* m_arrow = nullptr;
  engine::Node* m_img_finger = nullptr;
  engine::Node* m_img_arrow = nullptr;
  int m_record_number = 64;
  engine::Vec2 m_savePage2Block;

 private:
  void Init();
  void InitEvent();
  void RemoveEvent();
  void PlayGameIn();
  void RefreshRecord(int id);
  void PlayRecordAni();
  void StopRecordAni();
  void OnRefreshAdsTimer(const std::string& timer, bool isWatch);
  void PlayAdsTipAni();
  void StopAdsTipsAni();
  void ShowVideoReady();
  void ShowCountdown(const std::string& timer);
  engine::Node* VideoIcon() const;
  LanguageComponent* TimerLabel() const;
  // Card tiles are pictures: a touch on them must reach the page view.
  static void MakeDecorative(engine::Node* node);
  void RefreshDots();

  static GameList* s_instance;
  Paths m_paths;
  PageView* m_pageView = nullptr;
  engine::Node* m_dots = nullptr;
  int m_dotPage = -1;
  bool m_subscribed = false;
  std::set<int> m_reportedNoScreen;
  engine::TweenRef m_recordAni01, m_recordAni02, m_demoFade, m_adsTipAni;
};

// Registers "GameList" and "PageView" for the templates.
void RegisterGameListComponents();

}  // namespace trio
