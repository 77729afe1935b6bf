// linkgen: writes the colour-link levels and checkpoints, or checks the shipped ones.
//
//   linkgen [--seed N] [--assets DIR]           generate, write DIR/Config/G003.json and G00301.json
//   linkgen --verify [--seed N] [--assets DIR]  regenerate and compare with the files byte for byte
//   linkgen --check [--assets DIR]              check every checkpoint of the files, uniqueness included
//
// Exit status 0 when all is well, 1 when a check fails or a file cannot be written, 2 on a wrong
// command line.
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "tools/linkgen/link_board.h"
#include "tools/linkgen/link_check.h"
#include "tools/linkgen/link_content.h"
#include "tools/linkgen/link_solver.h"

namespace {

// Binary mode hands line endings over unchanged, which the byte comparison of --verify depends on.
// An empty file counts as read: inserting no characters marks the string stream as failed, not
// `in`, so the result is true with an empty text.
bool ReadFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream s;
  s << in.rdbuf();
  text = s.str();
  return static_cast<bool>(in) || in.eof();
}

// The text goes to a .tmp file beside the target and takes the target's name only once it is
// complete, so a write that fails halfway leaves the old file as it was.
bool WriteFile(const std::string& path, const std::string& text) {
  const std::string temp = path + ".tmp";
  {
    // The inner scope closes the stream before the rename below; the explicit flush brings out a
    // write error while it can still be returned.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    if (!(out << text) || !out.flush()) return false;
  }
  return std::rename(temp.c_str(), path.c_str()) == 0;
}

// The first line where two texts differ, 0 when they are equal.
int FirstDifferentLine(const std::string& a, const std::string& b) {
  if (a == b) return 0;
  int line = 1;
  for (size_t i = 0; i < a.size() && i < b.size() && a[i] == b[i]; ++i) line += a[i] == '\n';
  return line;
}

// Every checkpoint is a sound board with exactly one solution, and the chain runs 30001, 30002, ...
int CheckParsedFiles(const std::string& assets) {
  std::string levelsText, checkpointsText;
  const std::string levelsPath = assets + "/Config/G003.json",
                    checkpointsPath = assets + "/Config/G00301.json";
  if (!ReadFile(levelsPath, levelsText) || !ReadFile(checkpointsPath, checkpointsText)) {
    std::cerr << "linkgen: cannot read " << levelsPath << " or " << checkpointsPath << "\n";
    return 1;
  }
  // With exceptions turned off, a syntax error gives a discarded value, which is no array, so
  // broken JSON ends in the message below. If both files are bad, the levels file is the one
  // named.
  const auto levels = nlohmann::json::parse(levelsText, nullptr, false);
  const auto checkpoints = nlohmann::json::parse(checkpointsText, nullptr, false);
  if (!levels.is_array() || !checkpoints.is_array()) {
    std::cerr << "linkgen: " << (levels.is_array() ? checkpointsPath : levelsPath)
              << " is not a JSON array\n";
    return 1;
  }
  int failures = 0;
  // Counts the failure and lets the check go on, so one run reports the problems of many
  // checkpoints.
  auto fail = [&](const std::string& text) {
    std::cerr << "linkgen: " << text << "\n";
    ++failures;
  };
  std::set<int> levelIds;
  for (const auto& lv : levels) levelIds.insert(lv.value("ID", 0));
  const int total = static_cast<int>(checkpoints.size());
  for (int i = 0; i < total; ++i) {
    const auto& cp = checkpoints[i];
    const int id = cp.value("ID", 0), next = cp.value("Next", 0);
    const std::string name = "checkpoint " + std::to_string(id);
    // Ids follow the position in the array: the third record (i = 2) must have kFirstCheckpoint +
    // 2 and Level 3.
    if (id != linkgen::kFirstCheckpoint + i)
      fail(name + ": expected id " + std::to_string(linkgen::kFirstCheckpoint + i));
    if (cp.value("Level", 0) != i + 1) fail(name + ": Level should be " + std::to_string(i + 1));
    // The last checkpoint points back to the first, so the chain is a ring. The others are
    // measured against the id they carry, not the one expected.
    if (next != (i + 1 < total ? id + 1 : linkgen::kFirstCheckpoint)) fail(name + ": Next breaks the chain");
    if (!levelIds.count(cp.value("G003", 0))) fail(name + ": its level does not exist");
    const int rows = cp.value("Row", 0), cols = cp.value("Col", 0), target = cp.value("Target", 0);
    std::string error;
    const auto cells = linkgen::ParseMaps(cp.value("Maps", std::string()), error);
    if (!cells) {
      fail(name + ": Maps " + error);
      continue;
    }
    const linkgen::SolvedBoard board = linkgen::CheckSolvedBoard(rows, cols, target, *cells);
    for (const std::string& p : board.problems) fail(name + ": " + p);
    // The solver gets its end points from the board, so it runs only when the board itself had no
    // problems.
    if (!board.problems.empty()) continue;
    // A second solution already disproves uniqueness, so the search stops there; a count of 2
    // therefore means two or more.
    const linkgen::SolveResult solved = linkgen::LinkSolver(rows, cols, board.EndPoints()).Count(2);
    // Tested before the count: a search that ran out of steps may have found one solution without
    // having ruled out another.
    if (solved.aborted)
      fail(name + ": the solver gave up before settling uniqueness");
    else if (solved.solutions != 1)
      fail(name + ": has " + std::to_string(solved.solutions) + "+ solutions");
  }
  if (failures == 0)
    std::cout << "linkgen: " << total << " checkpoints in " << levels.size() << " levels, all sound\n";
  return failures == 0 ? 0 : 1;
}

// A record of the wrong shape (a field of the wrong type, an element that is no object) is
// reported like any other failure.
int CheckFiles(const std::string& assets) {
  // value() throws when an element is no object or a field has another type than its default. That
  // ends the check at the first such record, without the summary line.
  try {
    return CheckParsedFiles(assets);
  } catch (const nlohmann::json::exception& e) {
    std::cerr << "linkgen: " << assets << "/Config: a level or checkpoint record is malformed: " << e.what()
              << "\n";
    return 1;
  }
}

void Progress(int id, int attempts) { std::cerr << "  " << id << " (" << attempts << " attempts)\n"; }

}  // namespace

int main(int argc, char** argv) {
  uint64_t seed = linkgen::kShippedSeed;
  std::string assets = LINKGEN_ASSETS, mode = "write";
  bool verbose = false;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // A --seed or --assets without a value after it matches no branch and ends in the usage
    // message.
    if (arg == "--seed" && i + 1 < argc) {
      const char* text = argv[++i];
      char* end = nullptr;
      errno = 0;
      seed = std::strtoull(text, &end, 10);
      // strtoull itself would accept leading spaces and a sign, and would wrap "-1" to a huge
      // number, so the first character must be a digit. *end catches "12x", and ERANGE a number
      // too large, which is why errno is cleared first.
      if (*text < '0' || *text > '9' || *end != '\0' || errno == ERANGE) {
        std::cerr << "linkgen: --seed takes a decimal number\n";
        return 2;
      }
    } else if (arg == "--assets" && i + 1 < argc) {
      assets = argv[++i];
    } else if (arg == "--verify" || arg == "--check") {
      // If both are given, the later one wins.
      mode = arg.substr(2);
    } else if (arg == "--verbose") {
      verbose = true;
    } else {
      std::cerr << "usage: linkgen [--seed N] [--assets DIR] [--verify | --check] [--verbose]\n";
      return 2;
    }
  }
  // Checking generates nothing, so the seed plays no part in it.
  if (mode == "check") return CheckFiles(assets);

  linkgen::Tables tables;
  std::string error;
  if (!linkgen::GenerateTables(seed, linkgen::ShippedPlan(), tables, error, verbose ? Progress : nullptr)) {
    std::cerr << "linkgen: " << error << "\n";
    return 1;
  }
  const std::string levelsPath = assets + "/Config/G003.json",
                    checkpointsPath = assets + "/Config/G00301.json";
  if (mode == "verify") {
    std::string levels, checkpoints;
    if (!ReadFile(levelsPath, levels) || !ReadFile(checkpointsPath, checkpoints)) {
      std::cerr << "linkgen: cannot read " << levelsPath << " or " << checkpointsPath << "\n";
      return 1;
    }
    // Both files are compared before returning, so one run names the first difference in each.
    int bad = 0;
    if (const int line = FirstDifferentLine(levels, tables.g003)) {
      std::cerr << "linkgen: " << levelsPath << " differs from seed " << seed << " at line " << line << "\n";
      bad = 1;
    }
    if (const int line = FirstDifferentLine(checkpoints, tables.g00301)) {
      std::cerr << "linkgen: " << checkpointsPath << " differs from seed " << seed << " at line " << line
                << "\n";
      bad = 1;
    }
    if (bad) return 1;
    std::cout << "linkgen: the files match seed " << seed << "\n";
    // Matching the seed proves only that the generator repeats itself; the boards are still
    // checked on their own.
    return CheckFiles(assets);
  }
  if (!WriteFile(levelsPath, tables.g003) || !WriteFile(checkpointsPath, tables.g00301)) {
    std::cerr << "linkgen: cannot write " << levelsPath << " and " << checkpointsPath << "\n";
    return 1;
  }
  std::cout << "linkgen: wrote " << levelsPath << " and " << checkpointsPath << " from seed " << seed << "\n";
  // The exit status comes from reading back and checking what was just written.
  return CheckFiles(assets);
}
