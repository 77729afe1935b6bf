// Configuration tables are outside data: any text in a table file must load or be refused
// with a reason, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/configs.h"

namespace {
std::string AssetsDir() {
  static const std::string dir = [] {
    const auto d = std::filesystem::temp_directory_path() / ("trio-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "Config");
    return d.string();
  }();
  return dir;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string dir = AssetsDir();
  std::ofstream(dir + "/Config/Player.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  const engine::Resources resources(dir);
  const trio::ConfigLoadResult result = trio::Configs::LoadConfig(resources);
  // The player table comes first; with only it present the load can never succeed whole.
  if (result.ok || result.error.empty()) __builtin_trap();
  return 0;
}
