// Runs build/trio as a child process for end-to-end tests.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace trio::testing {

struct ProcessResult {
  int exitStatus = -1;  // -1 when killed by a signal
  int signal = 0;
  std::string stdoutText;
  std::string stderrText;
};

// Runs the game executable with `args` and waits for it.
ProcessResult RunTrio(const std::vector<std::string>& args);
// Starts it, lets it run `seconds`, then kills it with SIGKILL.
ProcessResult RunTrioAndKill(const std::vector<std::string>& args, double seconds);
// Starts it and kills it with SIGKILL as soon as `ready` (polled while it runs) says so, or
// after `timeoutSeconds`; a run that ends first is left alone.
ProcessResult RunTrioUntilAndKill(const std::vector<std::string>& args, const std::function<bool()>& ready,
                                  double timeoutSeconds);

// A fresh empty directory under the test temp dir.
std::string MakeTempDir(const std::string& tag);
// A copy of the shipped assets folder that a test may break.
std::string CopyAssets(const std::string& tag);

}  // namespace trio::testing
