// Where a cell's views sit inside the colour-link board container, in its local units (origin at
// the board's centre, y up).
#pragma once

#include "games/link/m00301.h"
#include "platform/geometry.h"

namespace trio {

// The centre of cell `index`; the offsets -282 and 281 keep the views on whole units of the
// 565-unit board.
inline engine::Vec2 LinkCellPosition(const M00301& model, int index) {
  const float w = model.m_cell_width, h = model.m_cell_height;
  const int row = model.GetRow(index), col = model.GetCol(index);
  return {w * 0.5f + w * static_cast<float>(col) - 282.0f, 281.0f - h * static_cast<float>(row) - h * 0.5f};
}

}  // namespace trio
