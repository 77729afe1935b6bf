// The play screen of the column-drop game ("Prefabs/G002"): the 7 x 5 board hanging in a frame
// that creeps down toward the end marker, the five launch slots with the preview of the next
// number, the props, the coin, the tip line, the score, the guide's finger and the combo badge.
// It owns the model (M002) for as long as it exists, turns touches into shots and animates
// every step the model reports, calling the next step when an animation ends; every frame it
// lowers the board, stores its position and runs the game-over test.
//
// The work is split by job: g002.cpp (creation, the view, the frame, score, registration),
// g002_shot.cpp (aiming, shots, flights, the coin), g002_merge.cpp (merge paths, packing,
// combo, banner, back-moves), g002_guide.cpp (guide steps and finger), g002_props.cpp and
// g002_flow.cpp (game over, continue, return, new game).
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "games/common/board_types.h"
#include "games/common/merge_paths.h"
#include "games/drop/m002.h"
#include "platform/geometry.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00201;

class G002 : public engine::Component {
 public:
  using PathRDM = trio::PathRDM;

  // A tile at most this far above the end marker ends the game: 0.55 world units of the
  // engine's canvas, which draws 100 design units to the world unit.
  static constexpr float kEndMarkerMargin = 55;
  // The push-up of a continue.
  static constexpr int kContinueBackLength = 770;
  // Kinds of back-move: after a shot lands, after a merge, after a continue.
  static constexpr int kBackShot = 1;
  static constexpr int kBackMerge = 2;
  static constexpr int kBackContinue = 3;
  // Continue dialogs one screen offers before the result panel opens directly.
  static constexpr int kMaxFinishOffers = 1000;
  static constexpr int kPropCount = 3;
  static constexpr int kGuideShots = 3;
  // Columns the guide's first three shots go to, whatever is touched.
  static constexpr std::array<int, kGuideShots> kGuideColumns = {2, 2, 3};

  // Widget paths below the screen's node and the templates it makes, set in the template.
  struct Paths {
    std::string map = "stage/m_map";
    std::string mask = "stage/m_mask";
    std::string endPos = "m_objEndPos";
    std::string box = "m_box";  // the launch area: aiming and release
    std::array<std::string, M002::kSlotCount> bloodPosList{};
    std::string pannelProps = "img_pros";
    std::string coin = "stage/m_map/m_img_coin";
    std::string tips = "m_txt_tips";
    std::string score = "score/txt_score";
    std::string best;  // optional: the record beside the score
    std::string finger = "m_img_finger";
    std::string combo = "m_img_double";
    std::string banner = "Prefabs/G00204";
    std::string finish = "Prefabs/finish";
    std::string result = "Prefabs/G00203";
  };

  // The speeds and push-ups a template may override.
  struct Tuning {
    float downSpeed = 10;
    int backLength = 50;
    int deleteBackLength = 100;
    float upSpeed = 500;
  };

  G002(Paths paths, Tuning tuning);
  ~G002() override;
  std::string_view ClassName() const override { return "G002"; }

  // Makes the model and lets it resume or set up its game, then builds the screen.
  void Awake() override;
  // The descent, its stored position and the game-over test.
  void Update(float dt) override;
  void OnDestroy() override;

  M002& model() { return *m_model; }

  // ---- touches (bound to the launch area and the board frame)
  void OnTouchStartBox(const engine::PointerEvent& eventData);
  void OnTouchMoveBox(const engine::PointerEvent& eventData);
  void onTouchEndBox(const engine::PointerEvent& eventData);
  void OnTouchMap(const engine::PointerEvent& eventData);
  void OnClickBox(int idx);
  void OnClickProp(int type);

  // ---- model handlers
  void RefreshMap();
  void Delete(const std::vector<int>& list, int index);
  void Drop(const std::vector<sDropData>& dropList, const std::vector<int>& newList);
  void OnClickBlock(engine::Node* block);
  void OnNullDelete();
  void PlayNewNumber(int number);
  void UseVedioRefresh();
  void OnClickReturn(engine::Node* obj);
  void OnRandomCoin();

  // The paths of a merge group's cells to its target, longest first.
  static std::vector<PathRDM> FindPath(const std::vector<int>& list, int index);
  // Pushes the board up: type 1 after a shot, 2 after a merge, 3 after a continue.
  void BackMap(int type);
  void CheckGameOver();
  void ShowGuide();
  // The tip line shows text `id` (its own text, or that of its child "txt" on a backdrop).
  void SetTipText(const char* id);
  engine::Node* TipTextNode() const;
  void PlayFingerAni();
  void StopFingerAni();
  void RefreshScore(bool isAni);

  // ---- widgets (read from the template)
  engine::Node* m_map = nullptr;
  engine::Node* m_mask = nullptr;
  std::array<G00201*, M002::kCellCount> blocks{};
  engine::Node* m_objEndPos = nullptr;
  std::array<engine::Node*, M002::kSlotCount> bloodPosList{};
  std::array<G00201*, M002::kSlotCount> bloodList{};
  engine::Node* m_pannel_props = nullptr;
  std::vector<engine::Node*> m_tranformObjs;
  engine::Node* m_img_coin = nullptr;
  engine::Node* m_txt_tips = nullptr;
  engine::Text* txt_score = nullptr;
  engine::Text* txt_best = nullptr;
  float m_downSpeed = 10;
  int m_backLength = 50;
  int m_deleteBackLength = 100;
  float m_upSpeed = 500;
  bool m_isBack = false;
  float m_backTotal = 0;
  engine::Node* m_img_finger = nullptr;
  engine::Node* m_img_double = nullptr;
  int m_dobleTotal = 0;
  engine::Vec2 m_saveFingerPos{};
  int m_step = 0;
  std::array<const char*, 4> m_data_tiptxts = {"TXT_NO_50011", "TXT_NO_50033", "TXT_NO_50034",
                                               "TXT_NO_50035"};

  // For tests and tools: a shot, merge or pack step is under way.
  bool IsBusy() const { return m_model->isPlaying; }

 private:
  // ---- creation and view (g002.cpp)
  void FindWidgets();
  void LoadView();
  void LoadBlocks();
  void LoadPreview();
  void PulseTips();
  void SubscribeModel();
  G00201* TileAt(int index) const;
  void SetTile(G00201* tile, int index);
  // The board frame's position, stored so that it survives a restart.
  void SavePosition();

  // ---- shots (g002_shot.cpp)
  // The launch slot, left to right, whose rectangle holds the canvas point; -1 for none.
  int SlotAt(engine::Vec2 point) const;
  void AimAt(int slot);
  void Land(G00201* tile, int index);
  void TakeCoin();

  // ---- merges (g002_merge.cpp)
  void ShowCombo();
  void EndDrop();
  void MoveCoinUp(engine::SequenceRef& moves);

  // ---- props (g002_props.cpp)
  void BindProps();
  void LiftProps(int type);
  void RestoreProps();
  engine::Node* PropButton(int type) const;

  // ---- game over, continue, return (g002_flow.cpp)
  bool IsOver() const;
  void OpenFinish();
  void OpenResult();
  void ClearEndRows();
  void PauseHome();
  void PauseRefresh();

  Paths m_paths;
  std::unique_ptr<M002> m_model;
  engine::TweenRef m_tipsPulse;
  engine::TweenRef m_fingerAni;
  // Where the template put the finger, the guide's first rest.
  engine::Vec2 m_templateFingerPos{};
  // Whether the last entry of m_tranformObjs is the selected prop's button.
  bool m_liftedButton = false;
  // Cleared when the screen goes, so a late callback leaves it alone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "G002", "map": ..., "mask": ..., "endPos": ..., "box": ...,
//  "bloodPosList": [five slot paths], "props": ..., "coin": ..., "tips": ..., "score": ...,
//  "best": ..., "finger": ..., "combo": ..., "downSpeed": 10, "backLength": 50,
//  "deleteBackLength": 100, "upSpeed": 500}
// Template paths ("banner", "finish", "result") are optional. Also registers the touch relay
// "G002Touch" the screen puts on its launch area and board frame.
void RegisterG002Component();

}  // namespace trio
