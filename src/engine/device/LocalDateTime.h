#pragma once
// The local date and time, broken down as people read it.
namespace engine {

struct LocalDateTime {
  int year = 1970;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;   // 0..23
  int minute = 0;
  int second = 0;
  int dayOfWeek = 4;  // 0 Sunday .. 6 Saturday
  bool operator==(const LocalDateTime&) const = default;
};

// The system clock's present moment in the local time zone.
LocalDateTime SystemLocalNow();

}  // namespace engine
