// Places the active children of its node in a grid of equal cells, in sibling order, row by
// row from the upper-left corner: cell size, spacing, padding, a fixed column (or row) count or
// as many columns as fit, and where the block of cells sits inside the node. Lays out again
// when the children or the node's size change (checked cheaply every frame) or a setting does.
#pragma once

#include <vector>

#include "platform/geometry.h"
#include "platform/scene/component.h"

namespace engine {

class Node;

enum class GridConstraint { Flexible, FixedColumnCount, FixedRowCount };

struct GridPadding {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class GridLayout : public Component {
 public:
  GridLayout();
  ~GridLayout() override;
  std::string_view ClassName() const override { return "GridLayout"; }

  Vec2 cellSize() const { return cellSize_; }
  void SetCellSize(Vec2 size);
  Vec2 spacing() const { return spacing_; }
  void SetSpacing(Vec2 spacing);
  const GridPadding& padding() const { return padding_; }
  void SetPadding(const GridPadding& padding);
  GridConstraint constraint() const { return constraint_; }
  void SetConstraint(GridConstraint constraint);
  int constraintCount() const { return constraintCount_; }
  void SetConstraintCount(int count);  // at least 1
  // Where the block of cells sits in the space inside the padding: 0 = left/top, 0.5 centre,
  // 1 = right/bottom.
  Vec2 childAlignment() const { return alignment_; }
  void SetChildAlignment(Vec2 alignment);

  // Columns and rows of the grid for the children active now.
  int ColumnCount() const;
  int RowCount() const;
  // Width and height the grid needs: padding plus the cells and the spacing between them.
  Vec2 PreferredSize() const;

  void SetLayoutDirty() { dirty_ = true; }
  // Places the children at once.
  void LayoutNow();

  void Start() override { LayoutNow(); }
  void Update(float) override;

 private:
  int ActiveChildCount() const;
  int ColumnsFor(int count) const;
  // True when the active children or the node's size differ from the last layout.
  bool Changed() const;

  Vec2 cellSize_{100, 100};
  Vec2 spacing_{};
  GridPadding padding_;
  GridConstraint constraint_ = GridConstraint::Flexible;
  int constraintCount_ = 2;
  Vec2 alignment_{0, 0};
  bool dirty_ = true;
  // A child freed and another made at the same address must not pass for the old one.
  int lifetimeToken_ = 0;
  std::vector<Node*> laidOut_;
  Vec2 laidOutSize_{};
};

}  // namespace engine
