/*
 * Keeps the cells of a puzzle board on which paths join end points of equal colour, and applies
 * touches to them. StartNewGame checks a checkpoint and builds the cells and the search grid;
 * CheckClickPos then cuts a path back, CheckDropPos draws it along a searched route, and
 * CheckUpPos can close the last gap. A path is a doubly linked list through `per` and `next`,
 * where a cell's own index means that there is no neighbour. Each change is reported through the
 * Do...Handle calls, and each join is followed by a victory check.
 */
#include "games/link/m00301.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "core/configs.h"
#include "core/gm.h"
#include "core/path_finder/a_star.h"
#include "platform/log/dev_log.h"

namespace trio {

M00301* M00301::g_instance = nullptr;

M00301::M00301() { g_instance = this; }

M00301::~M00301() {
  // Only the registered instance clears the pointer, so a newer model stays reachable.
  if (g_instance == this) g_instance = nullptr;
}

M00301* M00301::GetInstance() { return g_instance; }

namespace {

// Why a checkpoint cannot be played, or empty when it can.
std::string CheckLayout(const TG00301& config, const std::optional<std::vector<LinkMapCell>>& cells) {
  if (config.Row <= 0 || config.Col <= 0 || config.Target <= 0)
    return "its size or number of colours is not positive";
  if (!cells) return "its Maps text is not a list of integer pairs";
  if (static_cast<long>(cells->size()) != static_cast<long>(config.Row) * config.Col)
    return "its Maps text does not hold Row x Col pairs";
  // Counts the cells of order 0 for each colour. The range check on the colour comes first because
  // colour - 1 is the index here.
  std::vector<int> ends(static_cast<size_t>(config.Target), 0);
  for (const LinkMapCell& cell : *cells) {
    if (cell.color < 1 || cell.color > config.Target) return "a cell has a colour outside 1 to Target";
    if (cell.order < 0) return "a cell has a negative order";
    if (cell.order == 0) ++ends[static_cast<size_t>(cell.color - 1)];
  }
  // A colour that appears nowhere has a count of 0 and is refused as well.
  if (std::any_of(ends.begin(), ends.end(), [](int n) { return n != 2; }))
    return "a colour does not have exactly two end points";
  return {};
}

}  // namespace

// All checks come before the first change, so a false return leaves the game in progress and its
// saved state untouched.
bool M00301::StartNewGame(int idx) {
  const TG00301* config = Configs::TG00301.Find(std::to_string(idx));
  if (!config) {
    engine::DevLog::Write("Colour-link checkpoint " + std::to_string(idx) + " is missing; not started");
    return false;
  }
  std::optional<std::vector<LinkMapCell>> cells = ParseLinkMaps(config->Maps);
  // CheckLayout also reports a failed parse, so `cells` holds a value from here on.
  if (const std::string reason = CheckLayout(*config, cells); !reason.empty()) {
    engine::DevLog::Write("Colour-link checkpoint " + std::to_string(idx) + " is unusable (" + reason +
                          "); not started");
    return false;
  }

  m_checkPoint = idx;
  mask_isVictory = false;
  GM& gm = GM::GetInstance();
  gm.SetSavedGameID(3);
  gm.SaveScore(3, idx);

  m_map_config = *config;
  m_map_row = config->Row;
  m_map_col = config->Col;
  m_cell_width = MAP_WIDTH / static_cast<float>(m_map_col);
  m_cell_height = MAP_HEIGHT / static_cast<float>(m_map_row);
  m_maps.clear();
  m_maps.reserve(static_cast<size_t>(m_map_row * m_map_col));
  for (int i = 0; i < m_map_row * m_map_col; ++i) m_maps.emplace_back(i, 0);

  m_node_config = std::move(*cells);
  for (size_t k = 0; k < m_node_config.size(); ++k) {
    // Only end points go onto the board; the other cells start empty, and their solution colours
    // stay in m_node_config.
    if (m_node_config[k].order != 0) continue;
    m_maps[k].color = m_node_config[k].color;
    m_maps[k].type = Node_type::TARGET;
  }

  // End points are blocked so that a route goes around them. Drawn segments stay walkable, which
  // is what lets a drag cross or retrace a path.
  m_grid = Grid(m_map_row, m_map_col);
  for (const Color_Node& node : m_maps)
    m_grid.setWalk(GetRow(node.index), GetCol(node.index), node.type != Node_type::TARGET);

  // Called once cells and grid are complete, so that views are built from the new board.
  DoReloadMapsHandle();
  if (idx == kTutorialCheckPoint)
    StartNoviceGuide(0);
  else
    StopNoviceGuide();
  return true;
}

// ---- cells

Color_Node* M00301::GetNode(int index) {
  if (index < 0 || static_cast<size_t>(index) >= m_maps.size()) return nullptr;
  return &m_maps[static_cast<size_t>(index)];
}

const Color_Node* M00301::GetNode(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= m_maps.size()) return nullptr;
  return &m_maps[static_cast<size_t>(index)];
}

Color_Node* M00301::GetNode(int row, int col) {
  if (row < 0 || row >= m_map_row || col < 0 || col >= m_map_col) return nullptr;
  return GetNode(GetIndex(row, col));
}

void M00301::SetNode(int row, int col, int cr, Node_type ty) {
  if (Color_Node* node = GetNode(row, col)) {
    node->color = cr;
    node->type = ty;
  }
}

void M00301::SetNode(int index, int cr, Node_type type) {
  if (Color_Node* node = GetNode(index)) {
    node->color = cr;
    node->type = type;
  }
}

int M00301::GetCellIndex(engine::Vec2 pos) const {
  const float halfW = MAP_WIDTH / 2, halfH = MAP_HEIGHT / 2;
  // Written so that a NaN position counts as outside.
  if (!(pos.x > -halfW && pos.x < halfW && pos.y > -halfH && pos.y < halfH) || m_maps.empty()) return -1;
  // Columns count from the left edge: 2.5 cell widths from it is column 2. The clamp catches a
  // quotient that rounding pushes up to the column count.
  const int col =
      std::clamp(static_cast<int>(std::floor(std::abs(pos.x + halfW) / m_cell_width)), 0, m_map_col - 1);
  // y points up while rows count downwards, hence the distance from the top edge.
  const int row =
      std::clamp(static_cast<int>(std::floor(std::abs(halfH - pos.y) / m_cell_height)), 0, m_map_row - 1);
  return GetIndex(row, col);
}

// Neighbours come in the order up, right, down, left, and CheckUpPos takes the first that fits.
// The edge tests keep a step sideways from wrapping into another row.
std::vector<int> M00301::GetAroundNode(int idx) const {
  std::vector<int> around;
  if (idx < 0 || static_cast<size_t>(idx) >= m_maps.size()) return around;
  const int row = GetRow(idx), col = GetCol(idx);
  if (row > 0) around.push_back(idx - m_map_col);
  if (col < m_map_col - 1) around.push_back(idx + 1);
  if (row < m_map_row - 1) around.push_back(idx + m_map_col);
  if (col > 0) around.push_back(idx - 1);
  return around;
}

std::vector<int> M00301::GetPathNode(int per, int end) {
  std::vector<int> route;
  FindRoute(per, end, route);
  return route;
}

// Fills `route` with the cell indexes of the search result; it stays empty when either index is
// off the board.
void M00301::FindRoute(int per, int end, std::vector<int>& route) {
  route.clear();
  const Color_Node* from = GetNode(per);
  const Color_Node* to = GetNode(end);
  if (!from || !to) return;
  // The start or the goal may be an end point, which is normally blocked, so both are opened for
  // this search only.
  m_grid.setWalk(GetRow(per), GetCol(per), true);
  m_grid.setWalk(GetRow(end), GetCol(end), true);
  m_finder.Find({GetRow(per), GetCol(per)}, {GetRow(end), GetCol(end)}, m_steps);
  // Without this, later routes could run straight through an end point.
  m_grid.setWalk(GetRow(per), GetCol(per), from->type != Node_type::TARGET);
  m_grid.setWalk(GetRow(end), GetCol(end), to->type != Node_type::TARGET);
  for (const Node* node : m_steps) route.push_back(GetIndex(node->x, node->y));
}

// ---- paths

int M00301::HeadIndex(int index) const {
  // A path never holds more cells than the board; the bound keeps damaged links from looping.
  for (size_t steps = 0; m_maps[static_cast<size_t>(index)].HasPer() && steps < m_maps.size(); ++steps)
    index = m_maps[static_cast<size_t>(index)].per;
  return index;
}

// Follows `next` to the last cell, under the same step limit as HeadIndex. The index is not
// checked, so it has to be on the board.
int M00301::EndIndex(int index) const {
  for (size_t steps = 0; m_maps[static_cast<size_t>(index)].HasNext() && steps < m_maps.size(); ++steps)
    index = m_maps[static_cast<size_t>(index)].next;
  return index;
}

Color_Node& M00301::GetHeadQueue(const Color_Node& node) { return *GetNode(HeadIndex(node.index)); }

Color_Node& M00301::GetEndQueue(const Color_Node& node) { return *GetNode(EndIndex(node.index)); }

// Both directions are set together because walks run either way; older links of the two cells are
// overwritten, not undone.
void M00301::Link(Color_Node& end, Color_Node& cell) {
  end.next = cell.index;
  cell.per = end.index;
}

// Keeps `node` as the new end of its path and clears what follows. With 3, 4, 5 linked, a call on
// 3 empties 4 and 5; an end point among them loses its links but keeps its colour.
void M00301::CleanRestColor(Color_Node& node) {
  if (!node.HasNext()) return;
  int following = node.next;
  node.next = node.index;
  for (size_t steps = 0; steps < m_maps.size(); ++steps) {
    Color_Node* cell = GetNode(following);
    // The last cell's `next` is its own index, so the loop comes back to it after Unlink, finds no
    // links and stops.
    if (!cell || (!cell->HasPer() && !cell->HasNext())) break;
    // Read before Unlink, which drops the link.
    following = cell->next;
    cell->Unlink();
    if (cell->type == Node_type::SEGMENT) {
      cell->type = Node_type::NONE;
      cell->color = 0;
    }
    DoRemoveBlockHandle(cell->index);
  }
}

// Empties each drawn cell of one colour; the end points keep their colour and lose only their
// links.
void M00301::CleanAllColor(int color) {
  for (Color_Node& node : m_maps) {
    if (node.color != color) continue;
    if (node.type != Node_type::TARGET) {
      node.color = 0;
      node.type = Node_type::NONE;
    }
    node.Unlink();
    DoRemoveBlockHandle(node.index);
  }
}

void M00301::CleanAllColor() {
  for (Color_Node& node : m_maps) {
    if (node.type != Node_type::TARGET) {
      node.color = 0;
      node.type = Node_type::NONE;
    }
    node.Unlink();
    DoRemoveBlockHandle(node.index);
  }
}

// Takes a cell out of another path. With 1, 2, 3, 4 linked and 3 crossed, 1 and 2 remain a path, 4
// is cleared and 3 is left without links, ready for the caller to link and recolour.
void M00301::CutCrossedPath(Color_Node& cell) {
  if (Color_Node* previous = cell.HasPer() ? GetNode(cell.per) : nullptr) previous->next = previous->index;
  CleanRestColor(cell);
  cell.per = cell.index;
}

void M00301::ShortenTo(Color_Node& end, Color_Node& keep) {
  // Only cells of this path are removed: when `keep` is not behind the end, nothing changes.
  bool onPath = false;
  const Color_Node* probe = &end;
  for (size_t steps = 0; steps <= m_maps.size(); ++steps) {
    if (probe == &keep) {
      onPath = true;
      break;
    }
    if (!probe->HasPer()) break;
    probe = GetNode(probe->per);
  }
  if (!onPath) return;

  Color_Node* cur = &end;
  // Works backwards from the end. `per` is read first, since Unlink drops it.
  while (cur != &keep) {
    Color_Node* previous = GetNode(cur->per);
    cur->Unlink();
    cur->type = Node_type::NONE;
    cur->color = 0;
    DoRemoveBlockHandle(cur->index);
    cur = previous;
  }
  keep.next = keep.index;
}

void M00301::OnJoined() {
  // -1 means that no guide is running; otherwise a join completes the current step.
  if (mask_isInGuide != -1) StartNoviceGuide(mask_isInGuide + 1);
}

// ---- touches

int M00301::CheckClickPos(engine::Vec2 pos) {
  // Returns the cell from which a drag may start, or -1 for a touch that is outside, refused by
  // the guide or on an empty cell.
  const int idx = GetCellIndex(pos);
  if (idx < 0) return -1;
  if (mask_isInGuide != -1 && !HandelGuideClick(idx)) return -1;
  Color_Node& cell = *GetNode(idx);
  switch (cell.type) {
    case Node_type::SEGMENT:
      // The touched cell becomes the path's end, so drawing goes on from there.
      CleanRestColor(cell);
      return idx;
    case Node_type::TARGET:
      // Touching either end point starts the colour afresh from that point.
      CleanAllColor(cell.color);
      return idx;
    case Node_type::NONE:
      break;
  }
  return -1;
}

// Moves the path that holds `click` towards `pos`, one route cell at a time, so that a fast drag
// leaves no gaps.
int M00301::CheckDropPos(int click, engine::Vec2 pos) {
  const int idx = GetCellIndex(pos);
  if (idx < 0) return -1;
  const Color_Node* clickCell = GetNode(click);
  // A drag goes on only from a cell that still holds a path.
  if (!clickCell || clickCell->type == Node_type::NONE) return -1;

  Color_Node& head = GetHeadQueue(*clickCell);
  Color_Node& end = GetEndQueue(*clickCell);
  // The finger is still on the path's last cell, so there is nothing to draw.
  if (idx == end.index) return -1;
  // A path that already joins its two end points can't be extended.
  if (&head != &end && end.type == Node_type::TARGET && end.color == head.color) return -1;
  if (mask_isInGuide != -1 && !HandelGuideClick(idx)) return -1;

  // Taken from the kept list and given back at the end; a drag started from one of the
  // callbacks below would search with a list of its own.
  std::vector<int> route = std::move(m_route);
  FindRoute(end.index, idx, route);
  const Color_Node& goal = *GetNode(idx);
  // The goal is an end point of another colour, so the path stops one cell before it.
  if (!route.empty() && goal.type == Node_type::TARGET && goal.color != end.color) route.pop_back();
  // The first cell is the path's present end. With 6, 7 drawn and a drag to 9 along 7, 8, 9, only
  // 8 and 9 are left to add.
  if (!route.empty()) route.erase(route.begin());

  int current = click;
  bool shortened = false;
  for (const int c : route) {
    // Looked up again for each cell, because the step before may have moved the end.
    Color_Node& tail = GetEndQueue(*GetNode(current));
    Color_Node& cell = *GetNode(c);
    switch (cell.type) {
      case Node_type::NONE:
        Link(tail, cell);
        cell.type = Node_type::SEGMENT;
        cell.color = tail.color;
        DoAddBlockHandle(c);
        break;
      case Node_type::SEGMENT:
        // Running back over its own path shortens it: with 6, 7, 8, 9 drawn and a route over 8 and
        // 7, first 9 and then 8 are removed.
        if (cell.color == tail.color) {
          ShortenTo(tail, cell);
          shortened = true;
          // The clicked cell may be among those just removed, so the walk goes on from the cell
          // that was kept.
          current = c;
        } else {
          CutCrossedPath(cell);
          // The cell is already a segment and its block was not removed, so no block is added
          // here.
          Link(tail, cell);
          cell.color = tail.color;
        }
        break;
      case Node_type::TARGET:
        // Only the other end point closes the path; linking back to its own head would make a
        // ring.
        if (cell.color == tail.color && &cell != &GetHeadQueue(tail)) {
          Link(tail, cell);
          DoAddBlockHandle(c);
          OnJoined();
          CheckIsVictory();
        }
        break;
    }
  }
  DoRefreshHandle();
  // After a shortening the caller gets the last route cell, since its clicked cell may be empty
  // now; otherwise -1.
  const int last = shortened && !route.empty() ? route.back() : -1;
  m_route = std::move(route);
  return last;
}

// Closes a path when the finger is lifted on its open end right beside the matching end point.
void M00301::CheckUpPos(engine::Vec2 pos) {
  const int idx = GetCellIndex(pos);
  if (idx < 0) return;
  Color_Node& cell = *GetNode(idx);
  if (cell.type != Node_type::SEGMENT || cell.HasNext()) return;
  const int head = GetHeadQueue(cell).index;
  for (const int around : GetAroundNode(idx)) {
    Color_Node& target = *GetNode(around);
    // The path's own starting point has the same colour and must not count as its goal.
    if (target.type != Node_type::TARGET || target.color != cell.color || target.index == head) continue;
    Link(cell, target);
    DoAddBlockHandle(target.index);
    OnJoined();
    DoRefreshHandle();
    CheckIsVictory();
    return;
  }
}

// ---- victory and records

bool M00301::CheckIsConnected(const Color_Node& node) const {
  if (!node.HasNext() && !node.HasPer()) return false;
  const Color_Node& other = *GetNode(node.HasNext() ? EndIndex(node.index) : HeadIndex(node.index));
  return other.index != node.index && other.type == Node_type::TARGET && other.color == node.color;
}

// Testing the first end point found is enough, as a finished path is seen from both ends.
bool M00301::IsColorConnected(int color) const {
  for (const Color_Node& node : m_maps)
    if (node.type == Node_type::TARGET && node.color == color) return CheckIsConnected(node);
  return false;
}

bool M00301::CheckIsVictory() {
  if (m_maps.empty()) return false;
  for (const Color_Node& node : m_maps) {
    // Joining all colours does not win while a cell is still empty.
    if (node.type == Node_type::NONE) return false;
    if (node.type == Node_type::TARGET && !CheckIsConnected(node)) return false;
  }
  engine::DevLog::Write("Congratulations on your victory");
  DoShowVictoryHandle();
  return true;
}

void M00301::SaveScore() {
  if (m_checkPoint == 0) return;  // no checkpoint was loaded
  m_topCheckPoint = m_checkPoint;
  GM& gm = GM::GetInstance();
  gm.SaveScoreRecord(3, m_topCheckPoint);
  gm.SaveG003ScoreRecord(m_map_config.G003, m_topCheckPoint);
  const TG00301* next = Configs::TG00301.Find(std::to_string(m_map_config.Next));
  // When the next checkpoint belongs to another level, that level gets a record of 0, the same
  // call that M003::UnlockLv makes.
  if (next && next->G003 != m_map_config.G003) gm.SaveG003ScoreRecord(next->G003, 0);
}

void M00301::DestroyMap() {
  mask_tips_click = false;
  DoDestroyMapHandle();
}

}  // namespace trio
