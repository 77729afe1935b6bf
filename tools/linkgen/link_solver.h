// Counts the solutions of a colour-link board given only its end points: ways to cover every cell
// with one path per colour joining that colour's two end points. Used to prove a checkpoint has
// exactly one solution, and by the generator for every join it tries.
//
// Each colour grows from both end points (its two tips). Before every choice the consequences that
// every solution shares are drawn at once: a tip with one way on takes it, and an empty cell with
// only two neighbours it can still link to (empty cells or tips) is linked to both, so a tip among
// them steps onto it (two tips of different colours there: no solution). Then the position is
// refused when some empty region is touched at both tips by no unfinished colour, or a colour's
// tips no longer share a region and are not neighbours; and a tip may step only into a region both
// its colour's tips touch. The choice is the tip with the fewest ways on, each way tried in turn:
// every solution is reached by exactly one sequence of choices, so the leaves count the solutions. The board
// is a 128-bit set per kind of cell (link_bits.h), and a position is small enough to copy for each choice
// instead of undoing moves.
#pragma once

#include <array>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "tools/linkgen/link_bits.h"
#include "tools/linkgen/link_reference_solver.h"
#include "tools/linkgen/link_solve_result.h"

namespace linkgen {

class LinkSolver {
 public:
  // `ends` holds the two end points of colours 1..n; at most 64 colours.
  LinkSolver(int rows, int cols, const std::vector<std::array<int, 2>>& ends)
      : rows_(rows), cols_(cols), ends_(ends), grid_(rows, cols), fits_(BitGrid::Fits(rows, cols)) {
    const int n = rows * cols;
    valid_ = !ends.empty() && ends.size() <= kMaxColors;
    if (!valid_ || !fits_) return;
    Bits taken = 0;
    for (size_t c = 0; c < ends.size(); ++c) {
      for (int t = 0; t < 2; ++t) {
        const int e = ends[c][t];
        if (e < 0 || e >= n || (taken & Bit(grid_.SpotOf(e)))) {
          valid_ = false;
          return;
        }
        const int spot = grid_.SpotOf(e);
        taken |= Bit(spot);
        start_.tips[c][t] = static_cast<uint8_t>(spot);
        start_.color[spot] = static_cast<uint8_t>(c + 1);
        start_.tipSpots |= Bit(spot);
      }
    }
    const int colors = static_cast<int>(ends.size());
    start_.empty = grid_.Cells() & ~taken;
    start_.open = colors == 64 ? ~uint64_t{0} : (uint64_t{1} << colors) - 1;
    for (int s = 0; s < rows * (cols + 1); ++s) around_[s] = grid_.Around(Bit(s));
  }

  // Stops at `limit` solutions or after `maxNodes` steps.
  SolveResult Count(int limit = 2, int64_t maxNodes = 20'000'000) {
    // Boards too large for one word are left to the slower solver, which answers the same.
    if (!fits_) return ReferenceLinkSolver(rows_, cols_, ends_).Count(limit, maxNodes);
    result_ = SolveResult{};
    limit_ = limit;
    maxNodes_ = maxNodes;
    if (valid_) Search(start_);
    return result_;
  }

 private:
  static constexpr size_t kMaxColors = 64;

  struct Position {
    Bits empty = 0;
    uint64_t open = 0;  // colours whose tips have not met yet
    std::array<std::array<uint8_t, 2>, kMaxColors> tips{};
    Bits tipSpots = 0;                 // the tips of the open colours
    std::array<uint8_t, 128> color{};  // colour + 1 per place, 0 while empty
  };

  static void Step(Position& p, int c, int t, int spot) {
    const int from = p.tips[c][t];
    p.empty &= ~Bit(spot);
    p.tipSpots = (p.tipSpots & ~Bit(from)) | Bit(spot);
    p.color[spot] = p.color[from];
    p.tips[c][t] = static_cast<uint8_t>(spot);
  }
  static void Join(Position& p, int c) {
    p.open &= ~(uint64_t{1} << c);
    p.tipSpots &= ~(Bit(p.tips[c][0]) | Bit(p.tips[c][1]));
  }
  static int TipAt(const Position& p, int c, int spot) { return p.tips[c][0] == spot ? 0 : 1; }

  // Per colour, the empty cells its path may still run through. A path that leaves a tip into an
  // empty region can only end at a tip beside that region, so a colour may use just the regions
  // both its tips touch.
  using Reach = std::array<Bits, kMaxColors>;

  int WaysOn(const Position& p, const Reach& reach, int c, int t) const {
    const int at = p.tips[c][t];
    return CountFew(around_[at] & p.empty & reach[c]) + ((around_[at] & Bit(p.tips[c][1 - t])) != 0);
  }

  // Draws the forced steps until there are none: a tip with one way on takes it; an empty cell
  // with only two neighbours to link to (empty cells or tips) is linked to both. False when a tip
  // or an empty cell is left with too few ways.
  bool DrawForcedSteps(Position& p) const {
    while (true) {
      bool stepped = false;
      for (Bits weak = p.tipSpots & ~grid_.CountAround(p.empty).atLeast2; weak != 0 && !stepped;
           weak &= weak - 1) {
        const int spot = LowestSpot(weak), c = p.color[spot] - 1, t = TipAt(p, c, spot);
        const Bits free = around_[spot] & p.empty;
        const bool meets = (around_[spot] & Bit(p.tips[c][1 - t])) != 0;
        if (free == 0 && !meets) return false;
        if (free != 0 && meets) continue;  // two ways
        if (meets)
          Join(p, c);
        else
          Step(p, c, t, LowestSpot(free));
        stepped = true;
      }
      if (!stepped) {
        const NeighbourCounts ways = grid_.CountAround(p.empty | p.tipSpots);
        if ((p.empty & ~ways.atLeast2) != 0) return false;
        const Bits forced = p.empty & ~ways.atLeast3 & grid_.Around(p.tipSpots);
        if (forced == 0) return true;
        if (!LinkBothWays(p, LowestSpot(forced))) return false;
      }
    }
  }

  // Links an empty cell that has exactly two ways to both: a tip among them steps onto it, and a
  // second tip of the same colour closes the path. False when the two are tips of two colours.
  bool LinkBothWays(Position& p, int cell) const {
    int firstColor = -1;
    for (Bits beside = around_[cell] & p.tipSpots; beside != 0; beside &= beside - 1) {
      const int spot = LowestSpot(beside), c = p.color[spot] - 1;
      if (firstColor < 0) {
        firstColor = c;
        Step(p, c, TipAt(p, c, spot), cell);
      } else if (c != firstColor) {
        return false;
      } else {
        Join(p, c);
      }
    }
    return true;
  }

  // Fills `reach` from the empty regions; false when some region is touched at both tips by no
  // unfinished colour, or a colour can reach its other tip neither through a region nor directly.
  bool MapRegions(const Position& p, Reach& reach) const {
    Reach beside0, beside1;
    uint64_t stranded = 0;
    for (uint64_t o = p.open; o != 0; o &= o - 1) {
      const int c = __builtin_ctzll(o);
      beside0[c] = around_[p.tips[c][0]];
      beside1[c] = around_[p.tips[c][1]];
      reach[c] = 0;
      if ((beside0[c] & Bit(p.tips[c][1])) == 0) stranded |= uint64_t{1} << c;
    }
    for (Bits rest = p.empty; rest != 0;) {
      const Bits region = grid_.Flood(Bit(LowestSpot(rest)), p.empty);
      rest &= ~region;
      uint64_t both = 0;
      for (uint64_t o = p.open; o != 0; o &= o - 1) {
        const int c = __builtin_ctzll(o);
        if ((beside0[c] & region) != 0 && (beside1[c] & region) != 0) {
          both |= uint64_t{1} << c;
          reach[c] |= region;
        }
      }
      if (both == 0) return false;
      stranded &= ~both;
    }
    return stranded == 0;
  }

  // Draws every forced consequence and leaves `reach` for the position; false when it has no
  // solution.
  bool Settle(Position& p, Reach& reach) const { return DrawForcedSteps(p) && MapRegions(p, reach); }

  // Which tip to branch on: the fewest ways on first; then the tip with more of its neighbours
  // taken, and then the colour whose tips lie farthest apart. The two ties settle what would
  // otherwise be board order, and on the shipped boards they halve the search.
  int BranchOrder(const Position& p, const Reach& reach, int c, int t) const {
    const int a = grid_.IndexOf(p.tips[c][0]), b = grid_.IndexOf(p.tips[c][1]);
    const int apart = std::abs(a / cols_ - b / cols_) + std::abs(a % cols_ - b % cols_);
    const int taken = CountFew(around_[p.tips[c][t]] & ~p.empty);
    return WaysOn(p, reach, c, t) * 65536 - taken * 1024 - apart;
  }

  void Search(Position p) {
    if (++result_.nodes > maxNodes_) {
      result_.aborted = true;
      return;
    }
    Reach reach;
    if (!Settle(p, reach)) return;
    if (p.open == 0) {  // every colour joined; Settle leaves no empty cell behind
      if (++result_.solutions == 1) {
        result_.first.assign(rows_ * cols_, 0);
        for (int i = 0; i < rows_ * cols_; ++i) result_.first[i] = p.color[grid_.SpotOf(i)];
      }
      return;
    }
    int bestColor = -1, bestTip = 0, bestScore = 1 << 30;
    for (uint64_t o = p.open; o != 0; o &= o - 1) {
      const int c = __builtin_ctzll(o);
      for (int t = 0; t < 2; ++t) {
        const int score = BranchOrder(p, reach, c, t);
        if (score < bestScore) {
          bestScore = score;
          bestColor = c;
          bestTip = t;
        }
      }
    }
    const int at = p.tips[bestColor][bestTip], other = p.tips[bestColor][1 - bestTip];
    if (around_[at] & Bit(other)) {
      Position next = p;
      Join(next, bestColor);
      Search(next);
      if (result_.solutions >= limit_ || result_.aborted) return;
    }
    for (Bits free = around_[at] & p.empty & reach[bestColor]; free != 0; free &= free - 1) {
      Position next = p;
      Step(next, bestColor, bestTip, LowestSpot(free));
      Search(next);
      if (result_.solutions >= limit_ || result_.aborted) return;
    }
  }

  int rows_, cols_;
  std::vector<std::array<int, 2>> ends_;
  BitGrid grid_;
  bool fits_, valid_ = false;
  Position start_;
  std::array<Bits, 128> around_{};
  int limit_ = 2;
  int64_t maxNodes_ = 0;
  SolveResult result_;
};

}  // namespace linkgen
