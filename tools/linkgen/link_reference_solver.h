// The first solver of colour-link boards, kept for two jobs: its step count is the difficulty
// measure the generator orders a level's checkpoints by (so the shipped tables stay what they
// are), and its answers are the reference the fast solver (link_solver.h) is tested against.
//
// Each colour grows from both end points; at every step the tip with the fewest ways on is
// extended, trying each way in turn. Every solution is reached by exactly one sequence of choices,
// so counting leaves counts solutions. A step is kept only when the rest can still be finished:
// every empty cell keeps two ways in or out, every unfinished colour can still reach its other
// tip, and every empty region can still be filled by some colour that touches it twice.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "tools/linkgen/link_board.h"
#include "tools/linkgen/link_solve_result.h"

namespace linkgen {

class ReferenceLinkSolver {
 public:
  // `ends` holds the two end points of colours 1..n; at most 64 colours.
  ReferenceLinkSolver(int rows, int cols, const std::vector<std::array<int, 2>>& ends)
      : rows_(rows), cols_(cols) {
    const int n = rows * cols;
    grid_.assign(n, 0);
    for (int i = 0; i < n; ++i) around_.push_back(Neighbours(rows, cols, i));
    for (size_t c = 0; c < ends.size(); ++c) {
      for (int e : ends[c]) {
        if (e < 0 || e >= n || grid_[e] != 0) valid_ = false;
        if (e >= 0 && e < n) grid_[e] = static_cast<int>(c) + 1;
      }
      tips_.push_back(ends[c]);
      done_.push_back(false);
    }
    valid_ = valid_ && ends.size() <= 64 && !ends.empty();
    label_.assign(n, -1);
    openTip_.assign(n, 0);
  }

  // Stops at `limit` solutions or after `maxNodes` steps.
  SolveResult Count(int limit = 2, int64_t maxNodes = 20'000'000) {
    result_ = SolveResult{};
    limit_ = limit;
    maxNodes_ = maxNodes;
    if (valid_ && Feasible()) Search();
    return result_;
  }

 private:
  struct Move {
    int color, tip, cell;  // cell -1: the two tips of the colour join
  };

  void Search() {
    if (++result_.nodes > maxNodes_) {
      result_.aborted = true;
      return;
    }
    int bestColor = -1, bestTip = 0, bestCount = 5;
    for (size_t c = 0; c < tips_.size() && bestCount > 1; ++c) {
      if (done_[c]) continue;
      for (int t = 0; t < 2; ++t) {
        const int count = MovesOf(static_cast<int>(c), t, nullptr);
        if (count < bestCount) {
          bestCount = count;
          bestColor = static_cast<int>(c);
          bestTip = t;
        }
      }
    }
    if (bestColor < 0) {  // every colour joined; Feasible() leaves no empty cell behind
      if (++result_.solutions == 1) result_.first = grid_;
      return;
    }
    if (bestCount == 0) return;
    std::array<Move, 4> moves{};
    MovesOf(bestColor, bestTip, moves.data());
    for (int i = 0; i < bestCount; ++i) {
      const Move& m = moves[i];
      const int from = tips_[m.color][m.tip];
      if (m.cell < 0) {
        done_[m.color] = true;
      } else {
        grid_[m.cell] = m.color + 1;
        tips_[m.color][m.tip] = m.cell;
      }
      if (Feasible()) Search();
      if (m.cell < 0) {
        done_[m.color] = false;
      } else {
        grid_[m.cell] = 0;
        tips_[m.color][m.tip] = from;
      }
      if (result_.solutions >= limit_ || result_.aborted) return;
    }
  }

  int MovesOf(int c, int t, Move* out) const {
    int count = 0;
    const int at = tips_[c][t], other = tips_[c][1 - t];
    for (int q : around_[at]) {
      if (grid_[q] == 0 || q == other) {
        if (out) out[count] = Move{c, t, q == other ? -1 : q};
        ++count;
      }
    }
    return count;
  }

  bool Feasible() {
    const int n = rows_ * cols_;
    uint64_t open = 0;
    for (size_t c = 0; c < tips_.size(); ++c) {
      if (done_[c]) continue;
      open |= uint64_t{1} << c;
      ++openTip_[tips_[c][0]];
      ++openTip_[tips_[c][1]];
    }
    bool ok = true;
    // Every empty cell lies inside a path, so it needs two neighbours that can still link to it.
    for (int i = 0; i < n && ok; ++i) {
      if (grid_[i] != 0) continue;
      int ways = 0;
      for (int q : around_[i]) ways += grid_[q] == 0 ? 1 : (openTip_[q] > 0 ? 1 : 0);
      ok = ways >= 2;
    }
    for (size_t c = 0; c < tips_.size(); ++c) {
      if (done_[c]) continue;
      openTip_[tips_[c][0]] = 0;
      openTip_[tips_[c][1]] = 0;
    }
    if (!ok) return false;

    // Empty regions, and which colours touch each with their first and with their second tip.
    std::fill(label_.begin(), label_.end(), -1);
    touch0_.clear();
    touch1_.clear();
    int regions = 0;
    for (int s = 0; s < n; ++s) {
      if (grid_[s] != 0 || label_[s] >= 0) continue;
      stack_.assign(1, s);
      label_[s] = regions;
      while (!stack_.empty()) {
        const int i = stack_.back();
        stack_.pop_back();
        for (int q : around_[i]) {
          if (grid_[q] == 0 && label_[q] < 0) {
            label_[q] = regions;
            stack_.push_back(q);
          }
        }
      }
      ++regions;
    }
    touch0_.assign(regions, 0);
    touch1_.assign(regions, 0);
    for (size_t c = 0; c < tips_.size(); ++c) {
      if (done_[c]) continue;
      for (int t = 0; t < 2; ++t) {
        for (int q : around_[tips_[c][t]]) {
          if (label_[q] >= 0) (t == 0 ? touch0_ : touch1_)[label_[q]] |= uint64_t{1} << c;
        }
      }
    }
    uint64_t reachable = 0;
    for (int r = 0; r < regions; ++r) {
      const uint64_t both = touch0_[r] & touch1_[r] & open;
      if (both == 0) return false;  // nobody can fill this region
      reachable |= both;
    }
    for (size_t c = 0; c < tips_.size(); ++c) {
      if (done_[c] || (reachable >> c & 1u)) continue;
      if (!Adjacent(cols_, tips_[c][0], tips_[c][1])) return false;
    }
    return true;
  }

  int rows_, cols_;
  bool valid_ = true;
  std::vector<int> grid_;  // colour per cell, 0 empty
  std::vector<std::vector<int>> around_;
  std::vector<std::array<int, 2>> tips_;
  std::vector<bool> done_;
  std::vector<int> label_, openTip_, stack_;
  std::vector<uint64_t> touch0_, touch1_;
  int limit_ = 2;
  int64_t maxNodes_ = 0;
  SolveResult result_;
};

}  // namespace linkgen
