// Stored texts come from a file anyone can edit: every parser of them must take any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/stored_lists.h"
#include "platform/log/dev_log.h"
#include "platform/store/memory_store.h"
#include "platform/time/calendar.h"

namespace {

// The checked readers give only values their rules allow, whatever the store holds.
void ReadChecked(std::string_view text) {
  engine::MemoryStore store;
  trio::StoredValueReport report;
  namespace K = trio::StoredKeys;
  for (const trio::StoredKey& key : {K::PreVedioTime, K::SignData, K::LastLogin, K::G003RecordScore(301)})
    store.SetString(key.name(), text);
  if (trio::ReadTimeStamp(store, K::PreVedioTime, report) < 0) __builtin_trap();
  const trio::ListRules days{{0, 2}, 7};
  for (int32_t state : trio::ReadIntList(store, K::SignData, report, days))
    if (!days.element.Contains(state)) __builtin_trap();
  if (trio::ReadIntText(store, K::G003RecordScore(301), {-1, 1000}, report) > 1000) __builtin_trap();
  (void)trio::ReadOptionalDate(store, K::LastLogin, report);
  engine::DevLog::ClearRecent();  // the reports of one input are not kept for the next
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto list = trio::ParseIntList(text)) (void)trio::JoinIntList(*list);
  if (auto record = trio::ParseRecord(text)) (void)trio::FormatRecord(*record);
  if (auto date = engine::ParseDate(text)) (void)engine::FormatDate(*date);
  (void)engine::ParseTimeStamp(text);
  (void)engine::ParseClockOption(text);
  (void)trio::ParseDateList(text, engine::LocalDateTime{2026, 12, 23, 0, 0, 0});
  ReadChecked(text);
  return 0;
}
