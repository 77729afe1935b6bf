// A clock that starts at a given local date and time and moves only when told to: the frame
// loop advances it by the frame time in headless runs, tests advance or set it directly.
// Local time follows from UTC through the process's time zone, like the real clock.
#pragma once

#include <cstdint>
#include <ctime>

#include "platform/time/clock.h"

namespace engine {

class SetClock : public Clock {
 public:
  explicit SetClock(const LocalDateTime& start) { Set(start); }

  LocalDateTime LocalNow() const override;
  int64_t UtcNowSeconds() const override;
  // Moves on by `seconds` (negative goes back); the fractions add up without loss, so sixty
  // steps of 1/60 s make one second. Non-finite or absurdly large steps are ignored.
  void Advance(double seconds) override;

  // Jumps to a local date and time; the elapsed time starts again from zero.
  void Set(const LocalDateTime& local);

 private:
  std::time_t startUtc_ = 0;
  int64_t elapsedNanos_ = 0;
};

}  // namespace engine
