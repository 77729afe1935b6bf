#include "platform/log/dev_log.h"

#include <cstdio>
#include <mutex>

namespace engine {

namespace {

// Enough for the on-screen log and for tests; older lines live only in the file.
constexpr size_t kRecentLines = 200;

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool echo = false;
  std::vector<std::string> recent;
};

// Built on first use, so lines written while other globals start up are not lost.
LogState& State() {
  static LogState state;
  return state;
}

}  // namespace

void DevLog::Write(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) {
    std::fwrite(line.data(), 1, line.size(), s.file);
    std::fputc('\n', s.file);
    std::fflush(s.file);
  }
  if (s.echo) {
    std::fwrite(line.data(), 1, line.size(), stderr);
    std::fputc('\n', stderr);
  }
  if (s.recent.size() >= kRecentLines) s.recent.erase(s.recent.begin());
  s.recent.emplace_back(line);
}

bool DevLog::OpenFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  std::FILE* f = std::fopen(path.c_str(), "a");
  if (!f) return false;
  if (s.file) std::fclose(s.file);
  s.file = f;
  return true;
}

void DevLog::SetEcho(bool toStderr) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.echo = toStderr;
}

void DevLog::Close() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

const std::vector<std::string>& DevLog::Recent() { return State().recent; }

void DevLog::ClearRecent() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.recent.clear();
}

}  // namespace engine
