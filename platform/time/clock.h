// Local and UTC time behind an interface, so tests and headless runs can set the date.
#pragma once

#include <cstdint>

namespace engine {

// A local wall-clock date and time (Gregorian calendar, no time zone attached).
struct LocalDateTime {
  int year = 1970;
  int month = 1;   // 1..12
  int day = 1;     // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  constexpr bool operator==(const LocalDateTime&) const = default;
};

class Clock {
 public:
  virtual ~Clock() = default;
  virtual LocalDateTime LocalNow() const = 0;
  // Whole seconds since 1970-01-01 00:00 UTC.
  virtual int64_t UtcNowSeconds() const = 0;
  // The frame loop reports the time that passed; a real clock ignores it, a set clock moves on.
  virtual void Advance(double /*seconds*/) {}
};

}  // namespace engine
