/*
 * Reads the system clock as local calendar fields; tm counts years from 1900 and months from 0, so
 * 126 becomes 2026.
 */
#include "engine/device/LocalDateTime.h"

#include <ctime>

namespace engine {

LocalDateTime SystemLocalNow() {
  const std::time_t now = std::time(nullptr);
  std::tm parts{};
  // A failed conversion yields the struct's 1970 defaults.
  if (!localtime_r(&now, &parts)) return {};
  return LocalDateTime{parts.tm_year + 1900, parts.tm_mon + 1, parts.tm_mday, parts.tm_hour,
                       parts.tm_min,         parts.tm_sec,     parts.tm_wday};
}

}  // namespace engine
