// A fresh profile world with colour-link checkpoints and a puzzle model whose events are
// recorded. Positions are the centres of cells in board units.
#pragma once

#include <string>
#include <vector>

#include "core/configs.h"
#include "games/link/m00301.h"
#include "support/profile_world.h"

namespace trio::testing {

// The tutorial board: colour 1 runs 15..19, colour 2 16..8, colour 3 13..10, colour 4 12..18.
inline constexpr const char* kTutorialMaps =
    "[[3,7],[3,6],[3,5],[3,4],[3,3],[3,8],[2,2],[2,3],[2,0],[3,2],[3,0],[2,1],[4,0],[3,0],[3,1],[1,0],[2,0],["
    "4,1],"
    "[4,0],[1,0],[1,1],[1,2],[1,3],[1,4],[1,5]]";

// 4 x 4, end points of colour 1 at 0 and 12, of colour 2 at 4 and 8:
//   1 1 1 1      solution of 1: 0 1 2 3 7 11 15 14 13 12
//   2 2 2 1      solution of 2: 4 5 6 10 9 8
//   2 2 2 1
//   1 1 1 1
inline constexpr const char* kFourMaps =
    "[[1,0],[1,1],[1,2],[1,3],[2,0],[2,1],[2,2],[1,4],[2,0],[2,4],[2,3],[1,5],[1,0],[1,8],[1,7],[1,6]]";

class LinkWorld : public ProfileWorld {
 protected:
  static constexpr int kFour = 30002;

  LinkWorld() {
    PutCheckPoint(30001, 30002, 1, 301, 5, 5, 4, kTutorialMaps);
    PutCheckPoint(kFour, 30003, 2, 301, 4, 4, 2, kFourMaps);
    PutCheckPoint(30003, 30001, 3, 302, 4, 4, 2, kFourMaps);
    model.DoAddBlockHandle.Add([this](int i) { adds.push_back(i); });
    model.DoRemoveBlockHandle.Add([this](int i) { removes.push_back(i); });
    model.DoRefreshHandle.Add([this] { ++refreshes; });
    model.DoReloadMapsHandle.Add([this] { ++reloads; });
    model.DoShowVictoryHandle.Add([this] { ++victories; });
    model.DoPlayHandAnimationHandle.Add([this](int i) { hands.push_back(i); });
  }

  static void PutCheckPoint(int id, int next, int level, int lv, int row, int col, int target,
                            std::string maps, int award = 5) {
    Configs::TG00301.Put(std::to_string(id),
                         TG00301{id, next, level, lv, row, col, target, std::move(maps), award});
  }

  void Start(int id) {
    ASSERT_TRUE(model.StartNewGame(id));
    ClearEvents();
  }
  void ClearEvents() {
    adds.clear();
    removes.clear();
    hands.clear();
    refreshes = reloads = victories = 0;
  }

  engine::Vec2 Pos(int index) const {
    const int row = index / model.m_map_col, col = index % model.m_map_col;
    return {model.m_cell_width * (static_cast<float>(col) + 0.5f) - 282.5f,
            282.5f - model.m_cell_height * (static_cast<float>(row) + 0.5f)};
  }
  int Press(int index) { return model.CheckClickPos(Pos(index)); }
  // Holds the finger on each cell in turn, following the cell the model hands back.
  int Drag(int click, const std::vector<int>& cells) {
    for (int cell : cells) {
      const int r = model.CheckDropPos(click, Pos(cell));
      if (r != -1) click = r;
    }
    return click;
  }
  // Press on the first cell, drag over the rest, release on the last.
  void Draw(const std::vector<int>& cells) {
    const int click = Press(cells.front());
    ASSERT_NE(click, -1);
    Drag(click, std::vector<int>(cells.begin() + 1, cells.end()));
    model.CheckUpPos(Pos(cells.back()));
  }

  // The cells of the path through `index`, from its head.
  std::vector<int> PathOf(int index) {
    std::vector<int> cells;
    const Color_Node* node = &model.GetHeadQueue(*model.GetNode(index));
    cells.push_back(node->index);
    while (node->HasNext() && cells.size() <= model.m_maps.size()) {
      node = model.GetNode(node->next);
      cells.push_back(node->index);
    }
    return cells;
  }
  std::vector<int> Colors() const {
    std::vector<int> colors;
    for (const Color_Node& node : model.m_maps) colors.push_back(node.color);
    return colors;
  }
  Node_type TypeOf(int index) { return model.GetNode(index)->type; }

  M00301 model;
  std::vector<int> adds, removes, hands;
  int refreshes = 0, reloads = 0, victories = 0;
};

}  // namespace trio::testing
