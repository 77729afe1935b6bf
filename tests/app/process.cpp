/*
 * Runs the executable as a child process, waits for it or kills it on a condition, and returns how
 * it ended with what it printed. The public runners share Run and differ in the condition they
 * pass. Temporary directories, including one for each child's output, are recorded as they are
 * made and removed when the test program exits normally.
 */
#include "app/process.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <thread>
#include <vector>

namespace trio::testing {

namespace fs = std::filesystem;

namespace {

std::string ReadAll(int fd) {
  std::string out;
  char buf[4096];
  for (ssize_t n; (n = read(fd, buf, sizeof buf)) > 0;) out.append(buf, static_cast<size_t>(n));
  return out;
}

// Kills the child with SIGKILL once `killWhen` says so (checked every 20 ms), or never when it
// is empty.
ProcessResult Run(const std::vector<std::string>& args, const std::function<bool()>& killWhen) {
  const std::string exe = TRIO_EXECUTABLE;
  // execv wants a null-ended array of non-const pointers; these point into exe and args, which
  // outlive the call.
  std::vector<char*> argv;
  argv.push_back(const_cast<char*>(exe.c_str()));
  for (auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);

  // Output goes to files: pipes could fill up while the test waits.
  const std::string dir = MakeTempDir("proc");
  const std::string outPath = dir + "/out", errPath = dir + "/err";
  const pid_t pid = fork();
  if (pid == 0) {
    const int out = open(outPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    const int err = open(errPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    dup2(out, 1);
    dup2(err, 2);
    // The dummy drivers need no display or sound device. They are set after the fork, so the
    // test's own environment stays as it was.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    execv(exe.c_str(), argv.data());
    // Reached only when execv fails. _exit skips the exit handlers inherited from the test
    // program, which would otherwise delete its temporary directories from the child.
    _exit(127);
  }
  ProcessResult r;
  int status = 0;
  if (killWhen) {
    bool exited = false;
    // The child is polled before killWhen is asked, so one that has already finished is reaped and
    // keeps its own exit status.
    while (!(exited = waitpid(pid, &status, WNOHANG) == pid) && !killWhen())
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (!exited) {
      kill(pid, SIGKILL);
      // Waits again after the kill, so no zombie is left and status is filled in before it is read
      // below.
      waitpid(pid, &status, 0);
    }
  } else {
    waitpid(pid, &status, 0);
  }
  if (WIFEXITED(status)) r.exitStatus = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) r.signal = WTERMSIG(status);
  const int out = open(outPath.c_str(), O_RDONLY), err = open(errPath.c_str(), O_RDONLY);
  r.stdoutText = ReadAll(out);
  r.stderrText = ReadAll(err);
  close(out);
  close(err);
  return r;
}

}  // namespace

ProcessResult RunTrio(const std::vector<std::string>& args) { return Run(args, nullptr); }

ProcessResult RunTrioAndKill(const std::vector<std::string>& args, double seconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  return Run(args, [end] { return std::chrono::steady_clock::now() >= end; });
}

ProcessResult RunTrioUntilAndKill(const std::vector<std::string>& args, const std::function<bool()>& ready,
                                  double timeoutSeconds) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeoutSeconds);
  // Capturing by reference works because Run returns before these locals end. A timeout kills the
  // child just as ready does, and the result does not tell which it was.
  return Run(args, [&] { return ready() || std::chrono::steady_clock::now() >= end; });
}

namespace {
// Every directory made for this test program, removed when it exits.
std::vector<fs::path>& MadeDirs() {
  static std::vector<fs::path> dirs;
  // Registered once, after dirs is built: exit work runs in reverse order, so the handler still
  // finds the list alive.
  static const bool cleanupRegistered = [] {
    std::atexit([] {
      std::error_code ec;
      // The error code overload keeps a failed removal from throwing during exit, and the loop
      // goes on to the next directory.
      for (const auto& d : MadeDirs()) fs::remove_all(d, ec);
    });
    return true;
  }();
  (void)cleanupRegistered;
  return dirs;
}
}  // namespace

std::string MakeTempDir(const std::string& tag) {
  static int counter = 0;
  // The process id keeps test programs running side by side apart, and the counter separates calls
  // with the same tag.
  const fs::path dir = fs::temp_directory_path() /
                       ("trio-test-" + std::to_string(getpid()) + "-" + tag + "-" + std::to_string(counter++));
  // Clears what an earlier process with the same id may have left, so the directory starts empty.
  fs::remove_all(dir);
  fs::create_directories(dir);
  MadeDirs().push_back(dir);
  return dir.string();
}

std::string CopyAssets(const std::string& tag) {
  const std::string dir = MakeTempDir(tag) + "/assets";
  fs::copy(TRIO_SOURCE_ASSETS, dir, fs::copy_options::recursive);
  return dir;
}

}  // namespace trio::testing
