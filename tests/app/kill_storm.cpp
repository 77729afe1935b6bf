#include "app/kill_storm.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>

#include "app/merge_screen.h"
#include "app/process.h"
#include "app/stored_db.h"

namespace trio::testing {

namespace {

const char* kClock = "2026-12-23 10:00:00";

class Storm {
 public:
  Storm(StormSite& site, FaultLog& faults, StormGame& game)
      : site_(site),
        game_(game),
        failedRestarts_(faults.Add("failed restarts")),
        corruptDatabase_(faults.Add("corrupt database")),
        playScriptFailed_(faults.Add("play runs that ended before the kill")) {}

  // The first start writes the store; the storm then plays from what it shows.
  int FirstStart() { return Restart().exitStatus; }

  void Run(int kills) {
    for (int kill = 1; kill <= kills; ++kill) KillAndRestart(kill);
  }

 private:
  void KillAndRestart(int kill) {
    const PlayRun run = game_.Plan();
    std::ofstream(site_.File("play.txt")) << run.script;
    // Headless frames run many times faster than real time, and the pace differs from machine
    // to machine (and under sanitizers): the kill comes at a random multiple of the last
    // restart's wall time, which spans the start-up, the moves and the rest after them.
    const double delay = pace_ * site_.Uniform(0.6, run.span);
    const std::function<bool()> never = [] { return false; };
    const ProcessResult played =
        RunTrioUntilAndKill(site_.Args(site_.File("play.txt")), run.killNow ? run.killNow : never, delay);
    if (played.signal != SIGKILL)
      playScriptFailed_.Saw(kill, "exit " + std::to_string(played.exitStatus) + ": " + played.stderrText);
    CheckDatabase(kill, "after the kill");
    game_.Killed(kill, run);

    const ProcessResult restarted = Restart();
    if (restarted.exitStatus != 0)
      failedRestarts_.Saw(kill, "exit " + std::to_string(restarted.exitStatus) + ": " + restarted.stderrText);
    CheckDatabase(kill, "after the restart");
    game_.Restarted(kill, TreeLines(site_.File("tree.jsonl")));
  }

  // Starts the game, lets a resumed move finish and the screen settle, dumps the tree; keeps
  // the wall time it took as the pace of this machine.
  ProcessResult Restart() {
    std::ofstream(site_.File("restart.txt")) << "wait 4\ntree " << site_.File("tree.jsonl") << "\nquit\n";
    std::remove(site_.File("tree.jsonl").c_str());
    const auto start = std::chrono::steady_clock::now();
    ProcessResult result = RunTrio(site_.Args(site_.File("restart.txt")));
    pace_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    return result;
  }

  void CheckDatabase(int kill, const char* when) {
    const std::string result = IntegrityCheck(site_.Db());
    if (result != "ok") corruptDatabase_.Saw(kill, std::string(when) + ": " + result);
  }

  StormSite& site_;
  StormGame& game_;
  double pace_ = 0.3;  // wall seconds of the last restart
  Fault &failedRestarts_, &corruptDatabase_, &playScriptFailed_;
};

}  // namespace

int EnvInt(const char* name, int fallback) {
  const char* text = std::getenv(name);
  return text && *text ? std::atoi(text) : fallback;
}

int ListItem(const std::string& text, size_t index) {
  std::istringstream items(text);
  std::string item;
  for (size_t i = 0; std::getline(items, item, ','); ++i)
    if (i == index) return std::atoi(item.c_str());
  return 0;
}

void FaultLog::Report(const std::string& title) const {
  std::ostringstream summary;
  for (const Fault& f : faults_) summary << f.name << " " << f.count << "; ";
  std::cout << "[ kill storm ] " << title << ": " << summary.str() << "\n";
  for (const Fault& f : faults_) EXPECT_EQ(f.count, 0) << title << ": " << f.name << ", first at " << f.first;
}

StormSite::StormSite(const std::string& tag, unsigned seed) : rng_(seed), data_(MakeTempDir(tag)) {}

std::vector<std::string> StormSite::Args(const std::string& script) const {
  return {"--headless", "--data-dir", data_, "--clock", kClock, "--script", script};
}

double ScriptSeconds(const std::string& script) {
  std::istringstream lines(script);
  double seconds = 0;
  for (std::string line; std::getline(lines, line);) {
    std::istringstream words(line);
    std::string command;
    words >> command;
    double value = 0;
    if (command == "wait" && words >> value && value < 600) seconds += value;
    if (command == "drag") {
      double x0, y0, x1, y1;
      if (words >> x0 >> y0 >> x1 >> y1 >> value) seconds += value;
    }
  }
  return seconds;
}

double SpanOf(const std::string& script) { return 1.0 + ScriptSeconds(script) / 5.0; }

void RunKillStorm(const std::string& title, const MakeStormGame& make) {
  StormSite site("kill_storm", static_cast<unsigned>(EnvInt("TRIO_KILL_STORM_SEED", 20261225)));
  FaultLog faults;
  const std::unique_ptr<StormGame> game = make(site, faults);
  Storm storm(site, faults, *game);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(storm.FirstStart(), 0);
  game->Prepare();
  // A build may lower the default (the sanitized one does, tests/CMakeLists.txt); a count asked
  // for by name always wins.
  const int kills = EnvInt("TRIO_KILL_STORM_KILLS", EnvInt("TRIO_KILL_STORM_DEFAULT_KILLS", 50));
  storm.Run(kills);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  faults.Report(title);
  std::cout << "[ kill storm ] " << title << ": " << game->Counts() << "; " << kills << " kills in "
            << static_cast<int>(seconds + 0.5) << " s\n";
}

}  // namespace trio::testing
