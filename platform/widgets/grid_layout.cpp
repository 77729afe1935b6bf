/*
 * Places a node's active children row by row in a grid of equal cells. Setters only mark the
 * layout dirty; Update runs LayoutNow when that mark is set or Changed finds a different node size
 * or list of active children. LayoutNow records the size and children it used, which Changed
 * compares against next time. The column count is settled first and the rows follow from it.
 */
#include "platform/widgets/grid_layout.h"

#include <algorithm>
#include <cmath>

#include "platform/scene/lifetime.h"
#include "platform/scene/node.h"

namespace engine {

GridLayout::GridLayout() {
  // Changed compares children by address alone, so a new node at an old child's address would look
  // the same; a lifetime report about a laid-out address forces a new layout.
  lifetimeToken_ = ObjectLifetime::AddObserver([this](const void* object) {
    if (std::find(laidOut_.begin(), laidOut_.end(), object) != laidOut_.end()) dirty_ = true;
  });
}

// The observer captured `this`, so it must not outlast the object.
GridLayout::~GridLayout() { ObjectLifetime::RemoveObserver(lifetimeToken_); }

void GridLayout::SetCellSize(Vec2 size) {
  cellSize_ = {std::max(0.0f, size.x), std::max(0.0f, size.y)};
  dirty_ = true;
}

void GridLayout::SetSpacing(Vec2 spacing) {
  spacing_ = spacing;
  dirty_ = true;
}

void GridLayout::SetPadding(const GridPadding& padding) {
  padding_ = padding;
  dirty_ = true;
}

void GridLayout::SetConstraint(GridConstraint constraint) {
  constraint_ = constraint;
  dirty_ = true;
}

void GridLayout::SetConstraintCount(int count) {
  constraintCount_ = std::max(1, count);
  dirty_ = true;
}

void GridLayout::SetChildAlignment(Vec2 alignment) {
  alignment_ = {std::clamp(alignment.x, 0.0f, 1.0f), std::clamp(alignment.y, 0.0f, 1.0f)};
  dirty_ = true;
}

int GridLayout::ActiveChildCount() const {
  if (!node()) return 0;
  int n = 0;
  for (const auto& child : node()->children()) n += child->activeSelf() ? 1 : 0;
  return n;
}

int GridLayout::ColumnsFor(int count) const {
  switch (constraint_) {
    case GridConstraint::FixedColumnCount:
      return constraintCount_;
    case GridConstraint::FixedRowCount:
      // Rounded up, so the rows never exceed the set count: 7 children in 3 rows need (7 + 2) / 3
      // = 3 columns.
      return std::max(1, (count + constraintCount_ - 1) / constraintCount_);
    case GridConstraint::Flexible:
      break;
  }
  const float width = node() ? node()->Size().x - padding_.left - padding_.right : 0;
  const float pitch = cellSize_.x + spacing_.x;
  if (!(pitch > 0)) return std::max(1, count);
  // The last cell has no gap after it, hence the added spacing: width 320, cell 100 and gap 10
  // give 330 / 110 = 3. The small term keeps an exact fit from rounding down to 2.
  return std::max(1, static_cast<int>(std::floor((width + spacing_.x) / pitch + 1e-4f)));
}

int GridLayout::ColumnCount() const {
  const int count = ActiveChildCount();
  return count == 0 ? 0 : std::min(count, ColumnsFor(count));
}

int GridLayout::RowCount() const {
  const int count = ActiveChildCount();
  if (count == 0) return 0;
  const int columns = ColumnsFor(count);
  return (count + columns - 1) / columns;
}

Vec2 GridLayout::PreferredSize() const {
  const int columns = ColumnCount(), rows = RowCount();
  const auto span = [](int n, float cell, float gap) { return n > 0 ? n * cell + (n - 1) * gap : 0.0f; };
  return {padding_.left + padding_.right + span(columns, cellSize_.x, spacing_.x),
          padding_.top + padding_.bottom + span(rows, cellSize_.y, spacing_.y)};
}

bool GridLayout::Changed() const {
  if (!node() || node()->Size() != laidOutSize_) return true;
  size_t k = 0;
  for (const auto& child : node()->children()) {
    if (!child->activeSelf()) continue;
    if (k >= laidOut_.size() || laidOut_[k] != child.get()) return true;
    ++k;
  }
  // Catches children gone from the end of the list, which the loop cannot see.
  return k != laidOut_.size();
}

void GridLayout::Update(float) {
  if (dirty_ || Changed()) LayoutNow();
}

void GridLayout::LayoutNow() {
  dirty_ = false;
  laidOut_.clear();
  if (!node()) return;
  laidOutSize_ = node()->Size();
  for (const auto& child : node()->children())
    if (child->activeSelf()) laidOut_.push_back(child.get());
  if (laidOut_.empty()) return;

  const Vec2 block = PreferredSize();
  const Vec2 inner{laidOutSize_.x - padding_.left - padding_.right,
                   laidOutSize_.y - padding_.top - padding_.bottom};
  const Vec2 used{block.x - padding_.left - padding_.right, block.y - padding_.top - padding_.bottom};
  // Offsets from the node's upper-left corner, x to the right and y downwards.
  const float left = padding_.left + (inner.x - used.x) * alignment_.x;
  // A block larger than the node makes the difference negative: 100 inside, 160 used and alignment
  // 0.5 start it 30 above the padded area.
  const float top = padding_.top + (inner.y - used.y) * alignment_.y;
  const int columns = ColumnCount();
  for (size_t i = 0; i < laidOut_.size(); ++i) {
    Node* child = laidOut_[i];
    const int col = static_cast<int>(i) % columns, row = static_cast<int>(i) / columns;
    const float x = left + static_cast<float>(col) * (cellSize_.x + spacing_.x);
    const float y = top + static_cast<float>(row) * (cellSize_.y + spacing_.y);
    const Vec2 pivot = child->pivot();
    child->SetAnchors({0, 1}, {0, 1});
    child->SetSizeDelta(cellSize_);
    // The anchor is the upper-left corner with y upwards, hence the minus. A centred pivot in the
    // first 100 x 50 cell at offset 0, 0 gives (50, -25).
    child->SetAnchoredPosition({x + pivot.x * cellSize_.x, -(y + (1 - pivot.y) * cellSize_.y)});
  }
}

}  // namespace engine
