// The main page of the shell, with two faces: the card list, where each game's card shows the
// player's records and a looping demonstration, and the game container that holds the play
// screen of the game being played. It makes each play screen on first use and keeps it,
// resumes the saved game at start, shows the video button above a running game and routes the
// back key.
#pragma once

#include <map>
#include <string>

#include "core/global_event_handle.h"
#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00101;
class G00201;

class GameList : public engine::Component {
 public:
  struct Paths {
    std::string gamelist, content, video, videoTimer, btnReturn, maxNumber01, maxNumber02, maxNumber03,
        maxScore01, maxScore02, maxScore03, node001, node002, arrow, finger, fingerArrow;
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
  Paths m_paths;
};

}  // namespace trio
