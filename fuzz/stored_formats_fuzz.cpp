// Stored texts come from a file anyone can edit: every parser of them must take any bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/stored_lists.h"
#include "platform/time/calendar.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  if (auto list = trio::ParseIntList(text)) (void)trio::JoinIntList(*list);
  if (auto record = trio::ParseRecord(text)) (void)trio::FormatRecord(*record);
  if (auto date = engine::ParseDate(text)) (void)engine::FormatDate(*date);
  (void)engine::ParseTimeStamp(text);
  (void)engine::ParseClockOption(text);
  (void)trio::ParseDateList(text, engine::LocalDateTime{2026, 12, 23, 0, 0, 0});
  return 0;
}
