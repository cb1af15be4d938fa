/*
 * Writes a play time as hours and minutes, dropping the seconds: 7439 seconds are 123 whole
 * minutes, "2h 03m".
 */
#include "server/console/SavedGameText.h"

#include <cmath>

namespace SavedGameText {
std::string playTime(const std::optional<float>& seconds) {
  // NaN and infinity must be turned away before the cast below, whose result is undefined for
  // them.
  if (!seconds || !std::isfinite(*seconds) || *seconds < 0.0f) {
    return kMissing;
  }
  const long long minutes = static_cast<long long>(*seconds / 60.0);
  return fmt::format("{}h {:02}m", minutes / 60, minutes % 60);
}
}  // namespace SavedGameText
