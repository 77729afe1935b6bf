// The colour-link puzzle: one checkpoint's board, the press, drag and release rules that
// grow, shorten, reroute and cut the paths, victory, the solved-checkpoint records, the hint
// and the novice guide of the first checkpoint. The board screen drives it touch by touch and
// follows its changes through the events below; the model never touches a widget.
#pragma once

#include <functional>
#include <vector>

#include "core/config_records.h"
#include "core/event_list.h"
#include "core/path_finder/a_star.h"
#include "core/path_finder/grid.h"
#include "games/link/color_node.h"
#include "games/link/link_maps.h"
#include "platform/geometry.h"

namespace engine {
class Node;
}

namespace trio {

// One entry of a colour's solution path.
struct TipsNode {
  int index = 0;
  int color = 0;
  int order = 0;
  bool operator==(const TipsNode&) const = default;
};

class M00301 {
 public:
  static constexpr float MAP_WIDTH = 565.0f;
  static constexpr float MAP_HEIGHT = 565.0f;
  static constexpr int kTutorialCheckPoint = 30001;
  static constexpr int kTipsCost = 100;
  static constexpr int kGuideStages = 4;

  // The model registers itself as the single instance while it lives.
  M00301();
  ~M00301();
  M00301(const M00301&) = delete;
  M00301& operator=(const M00301&) = delete;
  // nullptr while no board screen holds a model.
  static M00301* GetInstance();

  // Loads checkpoint `idx` and shows it; false (with a developer log line, nothing changed)
  // when its record is missing or its layout is unusable.
  bool StartNewGame(int idx);

  // A press at `pos` (board units, origin at the centre, y up): the cell a drag may continue
  // from, or -1.
  int CheckClickPos(engine::Vec2 pos);
  // The finger held at `pos` while dragging from cell `click`: a new cell to drag from, or -1
  // to keep `click`.
  int CheckDropPos(int click, engine::Vec2 pos);
  // The finger released at `pos`: joins a path's end to its end point next to it.
  void CheckUpPos(engine::Vec2 pos);

  bool CheckIsVictory();
  bool CheckIsConnected(const Color_Node& node) const;
  Color_Node& GetHeadQueue(const Color_Node& node);
  Color_Node& GetEndQueue(const Color_Node& node);

  // Cuts the node's path after it.
  void CleanRestColor(Color_Node& node);
  // Wipes every path of `color`; end points keep their colour.
  void CleanAllColor(int color);
  // Wipes every path.
  void CleanAllColor();

  // Up, right, down, left, each only when it exists.
  std::vector<int> GetAroundNode(int idx) const;
  // A shortest 4-neighbour route from `per` to `end`, both included; empty when none. It
  // crosses no end point besides its own two ends.
  std::vector<int> GetPathNode(int per, int end);

  // nullptr outside the board.
  Color_Node* GetNode(int index);
  Color_Node* GetNode(int row, int col);
  const Color_Node* GetNode(int index) const;
  void SetNode(int row, int col, int cr, Node_type ty);
  void SetNode(int index, int cr, Node_type type);
  int GetRow(int index) const { return index / m_map_col; }
  int GetCol(int index) const { return index % m_map_col; }
  int GetIndex(int row, int col) const { return row * m_map_col + col; }
  // The cell under a board position, -1 outside the board.
  int GetCellIndex(engine::Vec2 pos) const;

  // Records the checkpoint on the board as solved and unlocks the level that follows.
  void SaveScore();
  void DestroyMap();

  // ---- hints and the novice guide
  // The solution path of every colour, from one end point to the other.
  void InitTipsPath();
  // The lowest colour whose painted cells differ from its solution or whose end points are
  // not yet joined; 0 when none.
  int GetNeedTipsColor() const;
  // Redraws that colour along its solution for kTipsCost diamonds, cutting the paths it
  // crosses. Short of diamonds it opens the shop; with nothing to redraw it charges nothing.
  void GetPrompted();
  // Enters guide stage `idx` (0 to 3); any other stage ends the guide.
  void StartNoviceGuide(int idx);
  void StopNoviceGuide();
  // Cell `idx` may be touched in the current guide stage.
  bool HandelGuideClick(int idx) const;

  int m_map_row = 5;
  int m_map_col = 5;
  int m_checkPoint = 0;
  int m_topCheckPoint = 0;
  float m_cell_width = 113;
  float m_cell_height = 113;
  TG00301 m_map_config;
  std::vector<Color_Node> m_maps;  // Row x Col cells in index order
  std::vector<LinkMapCell> m_node_config;
  std::vector<std::vector<TipsNode>> m_path;  // solution path of colour c at c - 1
  Grid m_grid{0, 0};
  bool mask_tips_click = false;
  bool mask_isVictory = false;
  int mask_isInGuide = -1;
  std::vector<int> l_guides;

  // Raised by the game list's return button; the board screen sets it.
  std::function<void(engine::Node*)> OnClickReturnHandle;
  EventList<> DoRefreshHandle;               // redraw every path piece
  EventList<> DoReloadMapsHandle;            // rebuild the board view
  EventList<int> DoAddBlockHandle;           // a path piece appears on the cell
  EventList<int> DoRemoveBlockHandle;        // the cell's path piece goes away
  EventList<> DoShowVictoryHandle;           // every cell covered, every colour joined
  EventList<> DoDestroyMapHandle;            // the board view is to be destroyed
  EventList<int> DoPlayHandAnimationHandle;  // the guide hand of a stage, -1 hides it

 private:
  // Appends `cell` to the path ending at `end`.
  void Link(Color_Node& end, Color_Node& cell);
  // Detaches `cell`, a segment of another path, from that path and everything after it.
  void CutCrossedPath(Color_Node& cell);
  // Removes cells from the end of the path back to `keep`, which becomes the end.
  void ShortenTo(Color_Node& end, Color_Node& keep);
  // A path was joined to its far end point.
  void OnJoined();
  // End points of `color` are joined to each other.
  bool IsColorConnected(int color) const;
  // The first and the last cell of the path through cell `index`.
  int HeadIndex(int index) const;
  int EndIndex(int index) const;

  // The route of GetPathNode into `route`, which keeps its storage.
  void FindRoute(int per, int end, std::vector<int>& route);

  // A drag searches a route every frame; the searcher and these lists keep their storage, so a
  // drag allocates nothing once they have grown.
  AStar m_finder{m_grid, DiagonalMovement::NEVER, HeuristicType::MANHATTAN};
  std::vector<Node*> m_steps;
  std::vector<int> m_route;

  static M00301* g_instance;
};

}  // namespace trio
