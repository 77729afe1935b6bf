// What the two number games show alike when a merge resolves: the absorbed tiles setting off
// along their paths, the combo count popping in, and the banner of a new highest number.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "games/common/merge_paths.h"
#include "platform/tween/tween_ref.h"

namespace engine {
class Node;
}  // namespace engine

namespace trio {

class NumberTile;

// Adds to `moves` each absorbed tile's first step along its path toward the target, the
// farthest tiles setting off first and those next to the target last, `stepSeconds` a cell,
// so that all arrive together. `take` lifts the tile at a cell off the board (null when there
// is none); a tile with no step to make is handed to `release` for its pool.
void InsertMergeMoves(engine::SequenceRef& moves, const std::vector<PathRDM>& paths, int columns,
                      float stepSeconds, const std::function<NumberTile*(int)>& take,
                      const std::function<void(NumberTile*)>& release);

struct ComboTiming {
  float startScale = 0.5f;
  float growSeconds = 0.2f;
  float holdSeconds = 0.5f;
};

// Shows `combo` on the display's child text "txt", pops the display in and hides it again; a
// single merge (combo under 2) or no display shows nothing.
void PopComboDisplay(engine::Node* display, int combo, const ComboTiming& timing = {});

// Opens the banner made from `bannerPath` under `parent`, its tile "prefab_max" showing
// `number`, held for `holdSeconds` and then removed, and plays the new-number sound. A banner
// that cannot be made is logged under `owner`; the sound plays all the same.
void PlayNewNumberBanner(const std::string& bannerPath, engine::Node* parent, int number,
                         float holdSeconds, std::string_view owner);

}  // namespace trio
