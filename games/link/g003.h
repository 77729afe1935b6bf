// The colour-link level select (page "G003", "Prefabs/G003"): the list of levels and the list
// of one level's checkpoints, shown one at a time, the free-diamond video with its countdown,
// and the way back (return button and back key: from the checkpoints to the levels, from the
// levels to the main page). It follows the progress a board reports through the hub.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "games/link/m003.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"
#include "services/video_button.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00300;
class G00305;

class G003 : public engine::Component {
 public:
  static constexpr int kAdsAward = 5;
  // Room above and below the cards and buttons inside the two lists.
  static constexpr int kLvBoxMargin = 240;
  static constexpr int kGameBoxMargin = 280;

  struct Paths {
    std::string scrollView;    // the checkpoint list (viewport)
    std::string scrollViewLv;  // the level list (viewport)
    std::string gamebox;       // content of the checkpoint list
    std::string gameboxLv;     // content of the level list
    std::string video;         // the free-diamond video button
    std::string videoTimer;    // its countdown text
    std::string back;          // the return button
    std::string title;         // the page title: the game, or the level shown (optional)
    std::string titleId;       // text id of the title over the level list
    std::string award;         // the video's diamonds, "+5" (optional)
  };

  explicit G003(Paths paths);
  ~G003() override;
  std::string_view ClassName() const override { return "G003"; }
  void Awake() override;
  void Start() override;
  void Update(float dt) override;
  void OnDestroy() override;

  void InitUI();
  void InitLv();
  void UpdateLv();
  void UpdateCheckPoint(int lv);
  void InitEvent();

  void DoClickLv(G00305* btn);
  void DoClickCheckPoint(G00300* btn);
  void OnClickAds();
  void OnClickReturn();

  // The checkpoint list is showing (else the level list).
  bool IsShowCheckPoints() const;
  int ShownLv() const { return m_curLv; }

  engine::Node* ScrollView = nullptr;
  engine::Node* ScrollViewLv = nullptr;
  engine::Node* gamebox = nullptr;
  engine::Node* gamebox_LV = nullptr;
  engine::Node* m_video = nullptr;
  engine::Text* m_videoTimer = nullptr;
  M003* m_model = nullptr;
  std::vector<G00305*> m_lvs;
  std::vector<G00300*> m_checkPoints;

 private:
  // One list shown, the other hidden, and the title to match.
  void ShowLists(bool checkPoints);
  void ShowTitle();
  // The checkpoint button at position `i`, reused or made.
  G00300* CheckPointButton(size_t i);
  void Unsubscribe();

  Paths m_paths;
  M003 m_catalogue;
  engine::Text* m_title = nullptr;
  int m_curLv = M003::kFirstLv;
  VideoButton m_videoButton;
  bool m_subscribed = false;
};

// {"type": "G003", "list": ..., "listLv": ..., "gamebox": ..., "gameboxLv": ..., "video": ...,
//  "timer": ..., "return": ..., "title": ..., "titleId": ..., "award": ...}: widget paths below the page.
void RegisterG003Component();

}  // namespace trio
