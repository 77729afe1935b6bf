// The developer log: debug lines for developers, never shown to the player. Lines go to
// dev.log in the data directory (and to standard error with --verbose); with no sink set
// (unit tests) they are kept in memory only, where tests can read them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

class DevLog {
 public:
  static void Write(std::string_view line);
  // Opens (appends to) the log file; false when it cannot be opened.
  static bool OpenFile(const std::string& path);
  static void SetEcho(bool toStderr);
  static void Close();
  // The lines written since the last ClearRecent (kept for tests and the on-screen log).
  static const std::vector<std::string>& Recent();
  static void ClearRecent();
};

}  // namespace engine
