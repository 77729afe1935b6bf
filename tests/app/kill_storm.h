// The harness of the kill storms: one save file, a game played by script through the real
// executable, killed with SIGKILL at a random moment (seeded, so a run repeats), restarted with a
// short script that dumps the scene tree, again and again. The harness checks what every game
// shares (the database is never corrupt, a restart ends normally, a play script lasts until its
// kill); each game brings its own play scripts and checks as a `StormGame`. Faults are counted
// over the whole storm and reported together, so one run tells how often each of them happens.
//
// TRIO_KILL_STORM_KILLS sets the number of kills per game (default TRIO_KILL_STORM_DEFAULT_KILLS,
// else 50); TRIO_KILL_STORM_SEED the seed.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace trio::testing {

int EnvInt(const char* name, int fallback);
// Item `index` of a stored list of integers such as "0,120,30001"; 0 when it has none.
int ListItem(const std::string& text, size_t index);

// One kind of fault: how often it was seen and the first case, for the report.
struct Fault {
  explicit Fault(const char* n) : name(n) {}
  const char* name;
  int count = 0;
  std::string first;
  void Saw(int kill, const std::string& what) {
    if (count++ == 0) first = "kill " + std::to_string(kill) + ": " + what;
  }
};

// The faults of one storm, in the order they were added.
class FaultLog {
 public:
  // The reference stays valid for the life of the log.
  Fault& Add(const char* name) { return faults_.emplace_back(name); }
  // One "[ kill storm ]" line of counts, then a test failure for each fault seen.
  void Report(const std::string& title) const;

 private:
  std::deque<Fault> faults_;
};

// The save file of a storm and its seeded random source.
class StormSite {
 public:
  StormSite(const std::string& tag, unsigned seed);
  const std::string& Data() const { return data_; }
  std::string Db() const { return data_ + "/save.db"; }
  std::string File(const std::string& name) const { return data_ + "/" + name; }
  std::vector<std::string> Args(const std::string& script) const;
  double Uniform(double low, double high) { return std::uniform_real_distribution<double>(low, high)(rng_); }
  // An integer from `low` to `high`, both included.
  int Between(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
  bool OneIn(int n) { return Between(0, n - 1) == 0; }
  std::mt19937& Rng() { return rng_; }

 private:
  std::mt19937 rng_;
  std::string data_;
};

// One play run: its script, and when the storm kills it.
struct PlayRun {
  std::string script;
  // The way to play ended the saved game and started another.
  bool newGame = false;
  // The kill comes at a random multiple from 0.6 to `span` of the last restart's wall time.
  double span = 2.2;
  // Polled while the run plays: true kills it at once. May be empty.
  std::function<bool()> killNow;
};

// A game's part of a storm: its play scripts and what its restarts must show.
class StormGame {
 public:
  virtual ~StormGame() = default;
  // After the first start, before the first kill: whatever the scripts need to learn.
  virtual void Prepare() {}
  // The next run, from what the last restart showed.
  virtual PlayRun Plan() = 0;
  // The store as the kill of `run` left it.
  virtual void Killed(int kill, const PlayRun& run) = 0;
  // The store and the scene tree after the restart that followed.
  virtual void Restarted(int kill, const std::vector<std::string>& tree) = 0;
  // What the restarts showed, for the report.
  virtual std::string Counts() const = 0;
};

// The game seconds a script plays before its closing long wait: its waits and drags.
double ScriptSeconds(const std::string& script);
// A `PlayRun::span` that reaches past the end of `script`: the restart the pace is taken from
// is the start-up and 4 s of play, and headless play runs several times faster than real time.
double SpanOf(const std::string& script);

// Runs a storm of TRIO_KILL_STORM_KILLS kills on the game `make` builds, then
// reports the faults under `title`; the test fails for each fault seen.
using MakeStormGame = std::function<std::unique_ptr<StormGame>(StormSite&, FaultLog&)>;
void RunKillStorm(const std::string& title, const MakeStormGame& make);

}  // namespace trio::testing
