// Makes one colour-link checkpoint whose end points allow exactly one solution, proved by the solver.
//
// A random path through every cell of the square board is cut into short pieces, and pieces are
// joined end to end while the solution stays the only one. The path through every cell starts as
// a serpentine and is shuffled by "backbite" moves (an end steps onto a neighbour and the part in
// between turns round), which keeps it a single path while making it wind. Joins that would make
// a piece touch itself are refused: such a piece is a needless detour and rarely stays unique.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <tuple>
#include <vector>

#include "tools/linkgen/link_board.h"
#include "tools/linkgen/link_random.h"
#include "tools/linkgen/link_reference_solver.h"
#include "tools/linkgen/link_solver.h"

namespace linkgen {

struct GenerateOptions {
  int size = 5;  // the board is size x size
  int colors = 3;
  int minLength = 3;  // cells of the shortest colour path, end points included
  int maxAttempts = 20000;
  int64_t maxSolverNodes = 2'000'000;
};

struct Generated {
  std::vector<Cell> cells;  // the layout, in "Maps" order
  // Search steps of the reference solver's uniqueness proof: the difficulty a level's checkpoints
  // are ordered by. The fast solver settles every join; this measure stays the first solver's so
  // the same seed keeps giving the same tables.
  int64_t solverNodes = 0;
  int attempts = 0;
};

namespace detail {

inline std::vector<int> Serpentine(int size) {
  std::vector<int> path;
  for (int r = 0; r < size; ++r)
    for (int k = 0; k < size; ++k) path.push_back(r * size + (r % 2 == 0 ? k : size - 1 - k));
  return path;
}

inline void Backbite(std::vector<int>& path, int size, LinkRandom& rng, std::vector<int>& where) {
  const int n = static_cast<int>(path.size());
  const bool atFront = rng.Range(2) == 0;
  if (!atFront) std::reverse(path.begin(), path.end());
  const std::vector<int> around = Neighbours(size, size, path[0]);
  const int q = around[rng.Range(static_cast<int>(around.size()))];
  for (int i = 0; i < n; ++i) where[path[i]] = i;
  const int i = where[q];
  if (i > 1) std::reverse(path.begin(), path.begin() + i);
  if (!atFront) std::reverse(path.begin(), path.end());
}

// Whether two cells of path[from, to) that are not consecutive along it are neighbours on the
// board. Each cell looks at its neighbours for one at least two steps further on.
inline bool TouchesItself(const std::vector<int>& path, size_t from, size_t to, int size) {
  std::vector<int> along(static_cast<size_t>(size) * size, -1);
  for (size_t k = from; k < to; ++k) along[path[k]] = static_cast<int>(k);
  for (size_t k = from; k < to; ++k) {
    const int cell = path[k], row = cell / size, col = cell % size, further = static_cast<int>(k) + 2;
    if ((row > 0 && along[cell - size] >= further) || (row + 1 < size && along[cell + size] >= further) ||
        (col > 0 && along[cell - 1] >= further) || (col + 1 < size && along[cell + 1] >= further))
      return true;
  }
  return false;
}

// The pieces as a layout: each piece one colour, numbered in the order given.
inline std::vector<Cell> LayoutOf(const std::vector<std::vector<int>>& pieces, int n) {
  std::vector<Cell> cells(n);
  for (size_t c = 0; c < pieces.size(); ++c) {
    const auto& piece = pieces[c];
    for (size_t k = 0; k < piece.size(); ++k)
      cells[piece[k]] = Cell{static_cast<int>(c) + 1, k + 1 == piece.size() ? 0 : static_cast<int>(k)};
  }
  return cells;
}

inline std::vector<std::array<int, 2>> EndsOf(const std::vector<std::vector<int>>& pieces) {
  std::vector<std::array<int, 2>> ends;
  for (const auto& piece : pieces) ends.push_back({piece.front(), piece.back()});
  return ends;
}

template <class Solver>
SolveResult SolvePieces(const std::vector<std::vector<int>>& pieces, int size, int64_t maxNodes) {
  return Solver(size, size, EndsOf(pieces)).Count(2, maxNodes);
}

inline int64_t SearchEffort(const std::vector<std::vector<int>>& pieces, int size, int64_t maxNodes) {
  return ReferenceLinkSolver(size, size, EndsOf(pieces)).Count(2, maxNodes).nodes;
}

}  // namespace detail

// The board starts as the path through every cell cut into short pieces, a layout the solver
// proves unique; then pieces whose end points touch are joined, one join at a time, keeping only
// joins after which the solution is still the only one, the shortest pieces first, until the
// board has the colours asked for. `Solver` settles each join; any solver that counts the same
// makes the same board (the benchmark runs the reference solver here to compare).
template <class Solver = LinkSolver>
std::optional<Generated> GenerateBoard(LinkRandom& rng, const GenerateOptions& options) {
  const int size = options.size, n = size * size;
  if (size < 2 || options.colors < 1 || options.colors > 64 || options.minLength < 2 ||
      options.colors * options.minLength > n)
    return std::nullopt;
  std::vector<int> path = detail::Serpentine(size), where(n);
  for (int i = 0; i < 20 * n; ++i) detail::Backbite(path, size, rng, where);

  for (int attempt = 1; attempt <= options.maxAttempts; ++attempt) {
    for (int i = 0; i < n; ++i) detail::Backbite(path, size, rng, where);
    std::vector<std::vector<int>> pieces;
    for (int at = 0; at < n;) {
      int len = 2 + rng.Range(2);
      if (n - at - len < 2) len = n - at;
      pieces.emplace_back(path.begin() + at, path.begin() + at + len);
      at += len;
    }
    const SolveResult start = detail::SolvePieces<Solver>(pieces, size, options.maxSolverNodes);
    if (start.solutions != 1 || start.aborted) continue;

    while (static_cast<int>(pieces.size()) > options.colors) {
      // Every join of two pieces whose end points are neighbours, shortest result first.
      struct Join {
        int length, tie;
        size_t a, b;
        bool flipA, flipB;
      };
      std::vector<Join> joins;
      // Row and column of both end points of each piece (front, back): the pairs need no division.
      std::vector<std::array<int, 4>> ends(pieces.size());
      for (size_t k = 0; k < pieces.size(); ++k)
        ends[k] = {pieces[k].front() / size, pieces[k].front() % size, pieces[k].back() / size,
                   pieces[k].back() % size};
      for (size_t a = 0; a < pieces.size(); ++a)
        for (size_t b = a + 1; b < pieces.size(); ++b)
          for (int fa = 0; fa < 2; ++fa)
            for (int fb = 0; fb < 2; ++fb) {
              const int* endA = &ends[a][fa ? 0 : 2];
              const int* startB = &ends[b][fb ? 2 : 0];
              if (std::abs(endA[0] - startB[0]) + std::abs(endA[1] - startB[1]) == 1)
                joins.push_back(Join{static_cast<int>(pieces[a].size() + pieces[b].size()),
                                     rng.Range(1 << 20), a, b, fa == 1, fb == 1});
            }
      // A total order, so every standard library sorts the same way.
      std::sort(joins.begin(), joins.end(), [](const Join& x, const Join& y) {
        return std::tie(x.length, x.tie, x.a, x.b, x.flipA, x.flipB) <
               std::tie(y.length, y.tie, y.a, y.b, y.flipA, y.flipB);
      });
      bool joined = false;
      for (const Join& j : joins) {
        std::vector<int> merged = pieces[j.a], tail = pieces[j.b];
        if (j.flipA) std::reverse(merged.begin(), merged.end());
        if (j.flipB) std::reverse(tail.begin(), tail.end());
        merged.insert(merged.end(), tail.begin(), tail.end());
        if (detail::TouchesItself(merged, 0, merged.size(), size)) continue;
        std::vector<std::vector<int>> next;
        for (size_t k = 0; k < pieces.size(); ++k)
          if (k != j.a && k != j.b) next.push_back(pieces[k]);
        next.push_back(std::move(merged));
        const SolveResult solved = detail::SolvePieces<Solver>(next, size, options.maxSolverNodes);
        if (solved.solutions == 1 && !solved.aborted) {
          pieces = std::move(next);
          joined = true;
          break;
        }
      }
      if (!joined) break;
    }
    if (static_cast<int>(pieces.size()) != options.colors) continue;
    bool longEnough = true;
    for (const auto& piece : pieces)
      longEnough = longEnough && static_cast<int>(piece.size()) >= options.minLength;
    if (!longEnough) continue;
    const int64_t effort = detail::SearchEffort(pieces, size, options.maxSolverNodes);
    // Colours numbered at random, so colour 1 is not always where the path began.
    for (size_t c = pieces.size() - 1; c > 0; --c)
      std::swap(pieces[c], pieces[rng.Range(static_cast<int>(c) + 1)]);
    return Generated{detail::LayoutOf(pieces, n), effort, attempt};
  }
  return std::nullopt;
}

}  // namespace linkgen
