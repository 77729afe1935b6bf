#include "platform/time/set_clock.h"

#include <cmath>

#include "platform/time/system_clock.h"

namespace engine {

namespace {
constexpr int64_t kNanosPerSecond = 1'000'000'000;
// A century per step is far beyond any real use and keeps the sum well inside 64 bits.
constexpr double kMaxStepSeconds = 100.0 * 366 * 86400;

int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0 && (a < 0) != (b < 0)) ? 1 : 0); }
}  // namespace

void SetClock::Set(const LocalDateTime& local) {
  startUtc_ = UtcFromLocal(local);
  elapsedNanos_ = 0;
}

void SetClock::Advance(double seconds) {
  if (!std::isfinite(seconds) || std::fabs(seconds) > kMaxStepSeconds) return;
  // Counting whole nanoseconds makes the sum exact: no drift from adding binary fractions.
  const int64_t step = std::llround(seconds * static_cast<double>(kNanosPerSecond));
  int64_t sum = 0;
  if (!__builtin_add_overflow(elapsedNanos_, step, &sum)) elapsedNanos_ = sum;
}

int64_t SetClock::UtcNowSeconds() const {
  return static_cast<int64_t>(startUtc_) + FloorDiv(elapsedNanos_, kNanosPerSecond);
}

LocalDateTime SetClock::LocalNow() const { return LocalFromUtc(static_cast<std::time_t>(UtcNowSeconds())); }

}  // namespace engine
