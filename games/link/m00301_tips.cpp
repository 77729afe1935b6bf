// The hint and the novice guide of the colour-link puzzle.
#include <algorithm>
#include <array>

#include "core/global_event_handle.h"
#include "core/gm.h"
#include "games/link/m00301.h"
#include "platform/log/dev_log.h"

namespace trio {

namespace {

// The cells each stage of the guide lets the player touch, on the 5 x 5 tutorial board.
const std::array<std::vector<int>, M00301::kGuideStages> kGuideCells = {{
    {15, 19, 20, 21, 22, 23, 24},
    {6, 7, 8, 11, 16},
    {0, 1, 2, 3, 4, 5, 9, 10, 13, 14},
    {12, 17, 18},
}};

}  // namespace

// Sorts the configured cells into one list per colour, skipping any colour outside 1 to Target,
// and orders each list by the cells' order value; cells of equal order stay in board order.
void M00301::InitTipsPath() {
  m_path.assign(static_cast<size_t>(std::max(m_map_config.Target, 0)), {});
  for (size_t k = 0; k < m_node_config.size(); ++k) {
    const LinkMapCell& cell = m_node_config[k];
    if (cell.color < 1 || static_cast<size_t>(cell.color) > m_path.size()) continue;
    m_path[static_cast<size_t>(cell.color - 1)].push_back({static_cast<int>(k), cell.color, cell.order});
  }
  for (std::vector<TipsNode>& list : m_path) {
    std::stable_sort(list.begin(), list.end(),
                     [](const TipsNode& a, const TipsNode& b) { return a.order < b.order; });
    // The two end points lead; the one next to the first path cell starts the walk.
    if (list.size() < 3) continue;
    // The walk must run from end to end, but sorting leaves both ends in front. With [A, B, p, q],
    // if p touches A the first rotation gives [A, p, q, B]; if p touches B the second gives [B, p,
    // q, A].
    for (const int around : GetAroundNode(list[2].index)) {
      if (around == list[0].index) {
        std::rotate(list.begin() + 1, list.begin() + 2, list.end());
        break;
      }
      if (around == list[1].index) {
        std::rotate(list.begin(), list.begin() + 1, list.end());
        break;
      }
    }
  }
}

// Compares both ways, so a missing solution cell and a stray painted one each mark the colour as
// needing the hint.
int M00301::GetNeedTipsColor() const {
  for (int c = 1; c <= m_map_config.Target; ++c) {
    for (size_t k = 0; k < m_maps.size() && k < m_node_config.size(); ++k) {
      const bool inSolution = m_node_config[k].color == c;
      const bool painted = m_maps[k].color == c;
      if (inSolution != painted) return c;
    }
    // Painted on its own cells but not yet joined: the hint finishes it.
    if (!IsColorConnected(c)) return c;
  }
  return 0;
}

void M00301::GetPrompted() {
  if (!mask_tips_click) {
    InitTipsPath();
    mask_tips_click = true;
  }
  GM& gm = GM::GetInstance();
  if (!gm.isFullGEM(kTipsCost)) {
    GlobalEventHandle::EmitClickPageButtonHandle("shop", 0);
    return;
  }
  // Nothing to redraw: the player keeps the diamonds.
  const int c = GetNeedTipsColor();
  // These checks come before the charge, and they also guarantee that the list read below exists
  // and is not empty.
  if (c == 0 || static_cast<size_t>(c) > m_path.size() || m_path[static_cast<size_t>(c - 1)].empty()) return;
  gm.ConsumeGEM(kTipsCost);

  // The colour's old path goes first, so the walk below starts from a bare end point.
  CleanAllColor(c);
  const std::vector<TipsNode>& list = m_path[static_cast<size_t>(c - 1)];
  Color_Node* current = GetNode(list.front().index);
  for (size_t i = 1; i < list.size() && current; ++i) {
    Color_Node* next = GetNode(list[i].index);
    if (!next) break;
    switch (next->type) {
      case Node_type::NONE:
        Link(*current, *next);
        next->type = Node_type::SEGMENT;
        next->color = c;
        DoAddBlockHandle(next->index);
        break;
      // The far end point keeps its own type and colour; reaching it joins the path, which may
      // complete the board.
      case Node_type::TARGET:
        Link(*current, *next);
        DoAddBlockHandle(next->index);
        OnJoined();
        CheckIsVictory();
        break;
      // The colour's own segments were just wiped, so this cell belongs to another path and has to
      // leave it before it is linked here. It already shows a piece, so the refresh at the end
      // repaints it.
      case Node_type::SEGMENT:
        CutCrossedPath(*next);
        Link(*current, *next);
        next->color = c;
        break;
    }
    current = next;
  }
  DoRefreshHandle();
}

void M00301::StartNoviceGuide(int idx) {
  engine::DevLog::Write("Begin Novice guide");
  mask_isInGuide = idx;
  l_guides.clear();
  // Stage 4 or -1, for example, ends here: the stop resets the stage number stored above to -1 and
  // hides the hand.
  if (idx < 0 || idx >= kGuideStages) {
    StopNoviceGuide();
    return;
  }
  l_guides = kGuideCells[static_cast<size_t>(idx)];
  DoPlayHandAnimationHandle(idx);
}

void M00301::StopNoviceGuide() {
  mask_isInGuide = -1;
  l_guides.clear();
  DoPlayHandAnimationHandle(-1);
}

// The list is empty outside a guide, so the answer is false for every cell then and means
// something only while a stage runs.
bool M00301::HandelGuideClick(int idx) const {
  return std::find(l_guides.begin(), l_guides.end(), idx) != l_guides.end();
}

}  // namespace trio
