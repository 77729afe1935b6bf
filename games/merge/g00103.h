// The number-merge lesson: a scripted first game on a one-row board of three cells. The player
// makes five placements with the queue +1, +1, +1, +2, -1 and sees three equal numbers merge,
// with positive and with negative numbers; a closing confirmation then starts the real game.
// The lesson keeps its own tiny script state instead of the board model and draws with the
// ordinary board and queue tiles. It is opened by the main scene as the page "G00103" and
// destroys itself when it ends, so the next request builds a fresh one.
#pragma once

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "platform/geometry.h"
#include "platform/input/pointer_event.h"
#include "platform/scene/component.h"

namespace engine {
class Node;
class Text;
}  // namespace engine

namespace trio {

class G00101;
class G00105;

class G00103 : public engine::Component {
 public:
  static constexpr int CONSTANT_MAP_ROW = 5;
  static constexpr int CONSTANT_MAP_COL = 5;
  static constexpr int CONSTANT_CELL_WIDTH = 120;
  static constexpr int CONSTANT_CELL_HEIGHT = 120;
  static constexpr int kCellCount = 3;
  static constexpr int kSlotCount = 5;
  static constexpr int kStageCount = 6;
  // The step the closing confirmation waits at.
  static constexpr int kLastStep = 12;

  using Cells = std::array<int, kCellCount>;
  using Queue = std::array<int, kSlotCount>;

  // Widget paths below the lesson's root, and the text ids of the tips; all set in the template.
  struct Params {
    std::string panelTop = "m_panel_top";
    std::string btnReturn = "m_panel_top/m_btn_return";
    std::string btnSkip = "m_panel_top/m_btn_skip";
    std::string tips = "m_tips01";
    std::string finger = "m_img_finger";
    std::string gameBox = "gameBox";
    std::string bloodBox = "bloodBox";
    std::string mask = "m_mask";
    std::vector<std::string> bloodPosList;  // the five slot anchors, slot 0 first
    std::vector<std::string> m_tipTxt;      // its last entry is the closing message
    std::string blockTemplate = "Prefabs/G00101";
    std::string lifeTemplate = "Prefabs/G00105";
  };

  // The queue at the start, slot 0 first.
  static constexpr Queue kStartLives = {1, 1, 1, 2, -1};
  // The cells each stage brings (0: no new tile); row 0 is the start.
  static constexpr std::array<Cells, kStageCount> kNextMap = {
      {{0, 1, 0}, {1, 0, 1}, {3, 1, 0}, {3, 0, 3}, {2, 0, 2}, {2, 0, 2}}};

  explicit G00103(Params params);
  ~G00103() override;
  std::string_view ClassName() const override { return "G00103"; }

  // Finds the widgets and binds the buttons.
  void Awake() override;
  // Lays out the start and plays the entrance.
  void Start() override;
  // The back key, while the lesson is showing.
  void Update(float dt) override;
  void OnDestroy() override;

  // ---- operations the template and the script call
  // The skip button and the closing confirmation.
  void OnClickSkip();
  // Stores the lesson as done, asks the main scene for game 1 and leaves.
  void StartGame();
  // Step 1 begins; nothing once a step has started.
  void OnTouchScreen();
  // The expected move of the waiting step (a tap on a tile that reacts, or a correct drop).
  void OnClick();
  // The back key: normal speed, the lesson goes and the first scene loads again.
  void OnClickReturn();

  // ---- queue tile callbacks
  void onBegainDragLife(engine::Node* tile, const engine::PointerEvent& e);
  void OnDragLife(engine::Node* tile, const engine::PointerEvent& e);
  void OnEndDragLife(engine::Node* tile, const engine::PointerEvent& e);

  // ---- the finger
  // Repeats: from the slot-0 tile to tile k in 1 s, then a rest of 0.5 s.
  void PlayFingerMoveAni(int k);
  // Repeats over tile 1: down 10 and up again, 0.5 s each way.
  void PlayFingerBobAni();

  // ---- the script
  // The cell a drop must land on while step `step` waits; -1 when the step does not wait.
  static int ExpectedCell(int step);
  // The cell the step reached by OnClick places on; -1 when it places nothing.
  static int PlacementCell(int step);
  // The row of kNextMap the stage after `step` brings; -1 when no stage follows it.
  static int StageRow(int step);
  // Whether the placement of `step` completes three equal cells.
  static bool MergesAt(int step);

  // Local position of cell i in the board container: (i * 120 - 120, 0).
  static engine::Vec2 CellPosition(int i);
  // Where a new tile of cell i appears before it falls in.
  static engine::Vec2 SpawnPosition(int i);

  int Step() const { return m_step; }
  bool IsPaused() const { return m_isPuase; }
  const Cells& Maps() const { return m_maps; }
  const Queue& Lifes() const { return m_lifes; }
  // The closing message: the last entry of m_tipTxt.
  std::string ClosingText() const;

  // ---- script state
  std::array<G00105*, kSlotCount> bloodList{};
  std::array<G00101*, kCellCount> m_blocks{};
  int m_step = 0;
  Queue m_lifes = kStartLives;
  std::array<Cells, kStageCount> m_nextMap = kNextMap;
  Cells m_maps{};
  bool m_isPuase = true;
  engine::Vec2 m_fingerRect2{100, -70};

  // ---- widgets (found in the template)
  engine::Node* m_panel_top = nullptr;
  engine::Node* m_btn_return = nullptr;
  engine::Node* m_btn_skip = nullptr;
  engine::Text* m_tips01 = nullptr;
  engine::Node* m_img_finger = nullptr;
  std::vector<std::string> m_tipTxt;
  engine::Node* gameBox = nullptr;
  engine::Node* bloodBox = nullptr;
  engine::Node* m_mask = nullptr;
  std::vector<engine::Node*> bloodPosList;

 private:
  // ---- building (g00103.cpp)
  G00101* CreateBlock(int number, int cell, engine::Vec2 localPosition);
  G00105* CreateLife(int number, int slot);
  void ListenToTaps(G00101* block);
  void SetTip(const std::string& id);
  void SetMaskText(const std::string& id);
  void ShowConfirm();
  // Ends the lesson: its node goes at the end of the frame.
  void Leave();

  // ---- moves and their animations (g00103_play.cpp)
  void PlaceOn(int cell);
  void AfterPlacement(int cell);
  void Merge();
  void AddLife(int number);
  void NextStage();
  void AfterStage();
  void ShiftQueue();
  void SnapBack(G00105* tile);
  void StopFinger();
  // The slot anchor's local position and scale in the queue container.
  engine::Vec2 SlotPosition(int slot) const;
  float SlotScale(int slot) const;
  // A widget's position in the finger's parent's coordinates.
  engine::Vec2 FingerPoint(const engine::Node* target) const;

  Params m_params;
  bool m_leaving = false;
  // Dropped with the lesson, so an answer of the closing dialog that comes later finds it gone.
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

// {"type": "G00103", "bloodPosList": ["bloodBox/pos0", ... five paths],
//  "m_tipTxt": ["TXT_NO_50043", ..., "TXT_NO_60074"]}; the other widget paths may be given as
//  "m_panel_top", "m_btn_return", "m_btn_skip", "m_tips01", "m_img_finger", "gameBox",
//  "bloodBox", "m_mask", and the tile templates as "blockTemplate", "lifeTemplate".
void RegisterG00103Component();

}  // namespace trio
