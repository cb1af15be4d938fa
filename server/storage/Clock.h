#pragma once
#include <chrono>
#include <cstdint>

// Times are kept as whole seconds since 1970 (UTC) in both databases.
inline std::int64_t unixNow() {
  return std::chrono::duration_cast<std::chrono::seconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}
