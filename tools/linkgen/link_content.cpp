/*
 * Turns a level plan into two JSON tables, one row per level and one per checkpoint. Each board is
 * drawn from its own seed, and a level's boards are sorted before they are written, so a row's ID
 * is settled only at writing. The running ID and the set of end point layouts already used carry
 * over from level to level.
 */
#include "tools/linkgen/link_content.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "tools/linkgen/link_generator.h"

namespace linkgen {

namespace {

// Spells out groups of {colours, boards}: {{5, 2}, {4, 1}} becomes 5, 5, 4.
std::vector<int> Run(std::initializer_list<std::pair<int, int>> groups) {
  std::vector<int> counts;
  for (auto [colors, n] : groups) counts.insert(counts.end(), n, colors);
  return counts;
}

// Per checkpoint its own generator, so one board does not shift the draws of the next.
uint64_t CheckpointSeed(uint64_t seed, int id, int retry) {
  // The retry stays below 50 and so never reaches the id's bits, which start at bit 20: under one
  // seed, each pair of id and retry starts a different sequence.
  LinkRandom mix(seed ^ (static_cast<uint64_t>(id) << 20) ^ static_cast<uint64_t>(retry));
  return mix.NextU64();
}

// Paths are left out, so two boards with the same end points and colour numbers get the same key
// however their solutions run.
std::string EndPointKey(const std::vector<Cell>& cells) {
  std::string key;
  for (const Cell& c : cells) key += c.order == 0 ? static_cast<char>('A' + c.color) : '.';
  return key;
}

struct Board {
  std::vector<Cell> cells;
  int colors = 0;
  int64_t nodes = 0;
};

}  // namespace

// Each level comes to 50 checkpoints, the first as 49 generated boards plus the tutorial.
std::vector<LevelPlan> ShippedPlan() {
  // Within a level the boards get fewer colours, so longer paths that wind more.
  return {
      {301, 1, "TXT_NO_73301", 5, 3, 5, Run({{5, 16}, {4, 17}, {3, 16}}), true},
      {302, 2, "TXT_NO_73302", 6, 3, 6, Run({{6, 16}, {5, 17}, {4, 17}}), false},
      {303, 3, "TXT_NO_73303", 7, 4, 8, Run({{7, 17}, {6, 17}, {5, 16}}), false},
      {304, 4, "TXT_NO_73304", 8, 4, 10, Run({{9, 17}, {8, 17}, {7, 16}}), false},
      {305, 5, "TXT_NO_73305", 9, 4, 12, Run({{11, 25}, {10, 25}}), false},
      {306, 5, "TXT_NO_73306", 9, 4, 15, Run({{10, 17}, {9, 17}, {8, 16}}), false},
  };
}

bool GenerateTables(uint64_t seed, const std::vector<LevelPlan>& plan, Tables& out, std::string& error,
                    void (*progress)(int id, int attempts)) {
  int total = 0;
  for (const LevelPlan& level : plan)
    total += static_cast<int>(level.colorCounts.size()) + level.startsWithTutorial;
  std::string levels = "[\n", checkpoints = "[\n";
  std::set<std::string> seen;
  int id = kFirstCheckpoint;
  for (size_t lv = 0; lv < plan.size(); ++lv) {
    const LevelPlan& level = plan[lv];
    std::vector<Board> boards;
    for (size_t k = 0; k < level.colorCounts.size(); ++k) {
      GenerateOptions options;
      options.size = level.size;
      options.colors = level.colorCounts[k];
      options.minLength = level.minLength;
      // The id the board would have without sorting keeps the seeds independent of the order.
      const int slot = id + static_cast<int>(k) + level.startsWithTutorial;
      std::optional<Generated> made;
      for (int retry = 0; retry < 50 && !made; ++retry) {
        LinkRandom rng(CheckpointSeed(seed, slot, retry));
        made = GenerateBoard(rng, options);
        // A layout already used, in this level or an earlier one, counts as a failed try and the
        // next retry draws afresh.
        if (made && !seen.insert(EndPointKey(made->cells)).second) made.reset();
      }
      if (!made) {
        error = "no unique " + std::to_string(level.size) + " x " + std::to_string(level.size) +
                " board with " + std::to_string(options.colors) + " colours for checkpoint slot " +
                std::to_string(slot);
        return false;
      }
      // The slot reported can differ from the ID the board gets after sorting.
      if (progress) progress(slot, made->attempts);
      boards.push_back(Board{std::move(made->cells), options.colors, made->solverNodes});
    }
    // Fewer colours first is harder, so those go last; within a colour count, by search effort.
    std::stable_sort(boards.begin(), boards.end(), [](const Board& a, const Board& b) {
      // Negating the colours puts higher counts first: (-5, 900) comes before (-4, 10).
      return std::make_tuple(-a.colors, a.nodes) < std::make_tuple(-b.colors, b.nodes);
    });

    const int count = static_cast<int>(boards.size()) + level.startsWithTutorial;
    // The text goes in unescaped, so `lang` must hold no quotes or backslashes.
    levels += "  {\"ID\": " + std::to_string(level.id) + ", \"Lv\": " + std::to_string(lv + 1) +
              ", \"Star\": " + std::to_string(level.star) + ", \"Count\": " + std::to_string(count) +
              ", \"Lang\": \"" + level.lang + "\"}" + (lv + 1 < plan.size() ? ",\n" : "\n");
    auto record = [&](int size, int colors, const std::string& maps) {
      // The last checkpoint links back to the first: with 300 in all, 30300 gets Next 30001. That
      // same wrap tells the row to leave out its comma.
      const int next = id - kFirstCheckpoint + 1 < total ? id + 1 : kFirstCheckpoint;
      checkpoints += "  {\"ID\": " + std::to_string(id) + ", \"Next\": " + std::to_string(next) +
                     ", \"Level\": " + std::to_string(id - kFirstCheckpoint + 1) +
                     ", \"G003\": " + std::to_string(level.id) + ", \"Row\": " + std::to_string(size) +
                     ", \"Col\": " + std::to_string(size) + ", \"Target\": " + std::to_string(colors) +
                     ", \"Maps\": \"" + maps + "\", \"Award\": " + std::to_string(level.award) + "}" +
                     (next != kFirstCheckpoint ? ",\n" : "\n");
      ++id;
    };
    // Takes the ID that the slots above left free by starting one later.
    if (level.startsWithTutorial) record(5, 4, kTutorialMaps);
    for (const Board& b : boards) record(level.size, b.colors, FormatMaps(b.cells));
  }
  // Reached only when every board was made, so a failure leaves `out` as it was.
  out.g003 = levels + "]\n";
  out.g00301 = checkpoints + "]\n";
  return true;
}

}  // namespace linkgen
