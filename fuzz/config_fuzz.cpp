// Configuration tables are outside data: any text in a table file must load or be refused
// with a reason naming that table, never crash. The build makes one target of this file per
// table (TRIO_FUZZ_TABLE, its place in the load order), so each table's records are fuzzed.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "core/configs.h"

#ifndef TRIO_FUZZ_TABLE
#error "TRIO_FUZZ_TABLE names the table to fuzz by its place in the load order"
#endif

namespace {

// The resources in the order the load reads them.
constexpr const char* kTables[] = {"Player",   "Life",  "Life2",    "Achive", "Task",
                                   "Activity", "Sound", "Language", "G003",   "G00301"};
constexpr size_t kCount = sizeof kTables / sizeof kTables[0];
constexpr size_t kFuzzed = TRIO_FUZZ_TABLE;
static_assert(kFuzzed < kCount);

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The tables read before the fuzzed one are empty arrays, which load as empty tables, so
// every input reaches the fuzzed table; those after it are absent.
std::filesystem::path AssetsDir() {
  static const std::filesystem::path dir = [] {
    const auto d = std::filesystem::temp_directory_path() / ("trio-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d / "Config");
    for (size_t i = 0; i < kFuzzed; ++i) WriteFile(d / "Config" / (std::string(kTables[i]) + ".json"), "[]");
    return d;
  }();
  return dir;
}

bool Names(const std::string& error, size_t table) {
  return table < kCount && error.starts_with("Config/" + std::string(kTables[table]) + ":");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::filesystem::path dir = AssetsDir();
  WriteFile(dir / "Config" / (std::string(kTables[kFuzzed]) + ".json"),
            std::string_view(reinterpret_cast<const char*>(data), size));
  const engine::Resources resources(dir.string());
  const trio::ConfigLoadResult result = trio::Configs::LoadConfig(resources);
  // Either the fuzzed table refused the text, or it took it and the load stopped at the
  // missing table after it; only the last table can complete the load.
  const bool accounted =
      result.ok ? kFuzzed + 1 == kCount : Names(result.error, kFuzzed) || Names(result.error, kFuzzed + 1);
  if (!accounted) __builtin_trap();
  return 0;
}
