// The three layers of cell views of the colour-link screen, kept in step with the model.
#include <algorithm>

#include "core/audio_manager.h"
#include "games/common/tile_common.h"
#include "games/link/g00301.h"
#include "games/link/g00302.h"
#include "games/link/g00304.h"
#include "games/link/link_cells.h"
#include "platform/log/dev_log.h"
#include "platform/scene/node.h"
#include "platform/templates/template_loader.h"
#include "platform/tween/tweens.h"

namespace trio {

namespace {

// Without an audio manager the effect is skipped.
void PlayEffect(std::string_view id) {
  if (AudioManager* audio = AudioManager::GetInstance()) audio->PlayEffect(id);
}

}  // namespace

// Falls back to the board container when the template lacks the layer, so callers always have a
// parent for their views, though the drawing order between layers is then lost.
engine::Node* G00301::Layer(const char* name) const {
  engine::Node* layer = gameBox->Find(name);
  if (!layer) engine::DevLog::Write(std::string("G00301: no layer \"") + name + "\" in the board container");
  return layer ? layer : gameBox;
}

// The parent takes ownership of the new tree and the caller gets a plain pointer. The size comes
// from the model, so the cell size must be set before any view is made.
engine::Node* G00301::MakeView(const std::string& path, engine::Node* layer) {
  std::string error;
  std::unique_ptr<engine::Node> tree = engine::Templates::Create(path, error);
  if (!tree) {
    engine::DevLog::Write("G00301: cannot make \"" + path + "\": " + error);
    return nullptr;
  }
  engine::Node* view = layer->AddChild(std::move(tree));
  view->SetSize({Model->m_cell_width, Model->m_cell_height});
  return view;
}

// Builds the background cells, then the fixed cells. It only appends, so DestroyMap must have
// emptied the lists of the previous board. Pieces are added in the model's cell order because
// GetBlockPosition looks them up by position.
void G00301::ReloadMaps() {
  LoadBoard();
  engine::Node* layer = Layer("game_block");
  engine::Node* marks = Layer("game_mark");
  for (const Color_Node& cell : Model->m_maps) {
    engine::Node* view = MakeView(m_paths.block, layer);
    G00302* piece = view ? view->GetComponent<G00302>() : nullptr;
    if (!piece) continue;
    piece->width = Model->m_cell_width;
    piece->height = Model->m_cell_height;
    piece->Init(cell.index, cell.color, cell.type);
    piece->ShowSymbol(m_symbols);
    piece->LiftMarks(marks);
    m_maps.push_back(piece);
  }
  ShowStage();
}

void G00301::LoadBoard() {
  engine::Node* layer = Layer("game_board");
  for (const Color_Node& cell : Model->m_maps) {
    engine::Node* view = MakeView(m_paths.board, layer);
    G00304* board = view ? view->GetComponent<G00304>() : nullptr;
    if (!board) continue;
    board->width = Model->m_cell_width;
    board->height = Model->m_cell_height;
    // Starts without a tint; RefreshBoard gives the colour once a path is released.
    board->Init(cell.index, 0);
    m_boards.push_back(board);
  }
}

// Looks the cell up by the block's index, so it must be called after Init. An index the model does
// not know gives false.
bool G00301::PieceShowsSymbol(const G00302& block) const {
  // An end point's own piece carries the bigger letter; the pipe piece over it shows none.
  const Color_Node* cell = Model->GetNode(block.index);
  return m_symbols && cell && cell->type != Node_type::TARGET;
}

// Returns the position in m_blocks, not the cell index, or -1 when no path piece covers the cell.
int G00301::ExistInBlocks(int index) const {
  const auto it =
      std::find_if(m_blocks.begin(), m_blocks.end(), [index](const G00302* b) { return b->index == index; });
  return it == m_blocks.end() ? -1 : static_cast<int>(it - m_blocks.begin());
}

// A cell has at most one path piece, so a repeated call does nothing and plays no sound. Size,
// index, colour and letter are set on every use because a pooled piece still carries those of its
// last cell. The direction is left to RefreshMaps, which reads it from the links.
void G00301::AddBlock(int index) {
  if (ExistInBlocks(index) != -1) return;
  const Color_Node* cell = Model->GetNode(index);
  G00302* block = cell ? CreateBlock() : nullptr;
  if (!block) return;
  block->node()->SetSize({Model->m_cell_width, Model->m_cell_height});
  block->width = Model->m_cell_width;
  block->height = Model->m_cell_height;
  block->Init(index, cell->color, Node_type::SEGMENT);
  block->ShowSymbol(PieceShowsSymbol(*block));
  m_blocks.push_back(block);
  PlayEffect("sound_eff_click_2");
}

void G00301::RemoveBlock(int index) {
  const int at = ExistInBlocks(index);
  if (at == -1) return;
  G00302* block = m_blocks[static_cast<size_t>(at)];
  // Taken out of the list before it is pooled, so a piece is never in both; otherwise the cell
  // would still count as covered and DestroyMap would meet the same node twice.
  m_blocks.erase(m_blocks.begin() + at);
  RecoveryBlock(block);
}

// Redraws the pieces in use from the model's present links and colours; it neither adds nor
// removes any.
void G00301::RefreshMaps() {
  for (G00302* block : m_blocks) {
    const Color_Node* cell = Model->GetNode(block->index);
    if (!cell) continue;
    ResetDirection(*block, *cell);
    block->SetColor(cell->color);
  }
}

// Takes the piece that has waited longest in the pool. Entries that are null, already being
// destroyed or without the component are dropped on the way, and a new view is made only when the
// pool runs out.
G00302* G00301::CreateBlock() {
  while (!m_recovery.empty()) {
    engine::Node* kept = m_recovery.front();
    m_recovery.pop_front();
    G00302* block = kept && !tiles::IsDoomed(kept) ? kept->GetComponent<G00302>() : nullptr;
    if (!block) continue;
    kept->SetParent(Layer("game_line"), false);
    // Puts a reused piece last among its siblings, where a newly added one would also be.
    kept->SetAsLastSibling();
    kept->SetActive(true);
    return block;
  }
  engine::Node* view = MakeView(m_paths.block, Layer("game_line"));
  G00302* block = view ? view->GetComponent<G00302>() : nullptr;
  // Done only for a new view; a pooled piece went through this when it was first made.
  if (block) block->LiftMarks(Layer("game_mark"));
  return block;
}

void G00301::RecoveryBlock(G00302* block) {
  engine::Node* view = block->node();
  view->SetActive(false);
  // A tween left running would go on changing the view after it had been given to another cell.
  engine::Tweens::Current().Kill(view);
  m_recovery.push_back(view);
}

// Works out the direction of entry from where the previous cell lies. On a board 5 columns wide,
// cell 12 entered from 7 points down, from 13 left, from 17 up and from 11 right. The first cell
// of a path has itself as its previous cell, matches no case and gets NONE.
void G00301::ResetDirection(G00302& block, const Color_Node& node) {
  const int col = Model->m_map_col;
  Direction direction = Direction::NONE;
  if (node.per == node.index - col)
    direction = Direction::DOWN;
  else if (node.per == node.index + 1)
    direction = Direction::LEFT;
  else if (node.per == node.index + col)
    direction = Direction::UP;
  else if (node.per == node.index - 1)
    direction = Direction::RIGHT;
  block.SetDirection(direction);
}

// Tints the background from the model and updates the stars on end points. An end point keeps its
// colour in the model for the whole game, so its links decide whether the background is tinted:
// with neither link it gets 0, the untinted state.
void G00301::RefreshBoard() {
  for (G00304* board : m_boards) {
    const Color_Node* cell = Model->GetNode(board->index);
    if (!cell) continue;
    const bool lonelyEnd = cell->type == Node_type::TARGET && !cell->HasPer() && !cell->HasNext();
    board->SetColor(lonelyEnd ? 0 : cell->color);
  }
  for (G00302* piece : m_maps) {
    const Color_Node* cell = Model->GetNode(piece->index);
    if (!cell || cell->type != Node_type::TARGET) continue;
    if (Model->CheckIsConnected(*cell))
      piece->ShowStar();
    else
      piece->HideStar();
  }
}

// Prefers the real position of the fixed cell's view; an index outside the list is worked out from
// the model's measurements instead.
engine::Vec2 G00301::GetBlockPosition(int index) const {
  if (index >= 0 && static_cast<size_t>(index) < m_maps.size())
    return m_maps[static_cast<size_t>(index)]->node()->localPosition();
  return LinkCellPosition(*Model, index);
}

// Clears every view of the board, pooled ones included, and empties each list so that no pointer
// to a destroyed node is left for the next ReloadMaps.
void G00301::DestroyMap() {
  // A wave still running belongs to the board going away: its panel must not open over the next.
  engine::Tweens::Current().Kill(static_cast<const engine::Component*>(this));
  for (engine::Node* kept : m_recovery) {
    engine::DevLog::Write("Clear the recovery");
    if (kept && !tiles::IsDoomed(kept)) kept->Destroy();
  }
  m_recovery.clear();
  for (G00302* block : m_blocks) {
    engine::DevLog::Write("Clear the block");
    block->node()->Destroy();
  }
  m_blocks.clear();
  for (G00302* piece : m_maps) {
    engine::DevLog::Write("Clear the maps");
    piece->node()->Destroy();
  }
  m_maps.clear();
  for (G00304* board : m_boards) {
    engine::DevLog::Write("Clear the board");
    board->node()->Destroy();
  }
  m_boards.clear();
  // Lets presses reach the model again on the next board, whatever state the last one ended in.
  m_isCanClick = true;
}

}  // namespace trio
