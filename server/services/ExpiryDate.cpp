/*
 * Converts between expiry text and Unix seconds, in UTC both ways. Parsing is strict: the whole
 * text must match the pattern and name a real date and time.
 */
#include "server/services/ExpiryDate.h"

#include <ctime>
#include <regex>

namespace {

constexpr std::int64_t kDay = 24 * 60 * 60;

}  // namespace

std::optional<std::int64_t> parseExpiry(const std::string& text) {
  static const std::regex form(R"((\d{4})-(\d{2})-(\d{2})(?:T(\d{2}):(\d{2}):(\d{2})Z)?)");
  std::smatch match;
  if (!std::regex_match(text, match, form)) return std::nullopt;
  std::tm moment{};
  moment.tm_year = std::stoi(match[1]) - 1900;
  moment.tm_mon = std::stoi(match[2]) - 1;
  moment.tm_mday = std::stoi(match[3]);
  const bool dayOnly = !match[4].matched;
  if (!dayOnly) {
    moment.tm_hour = std::stoi(match[4]);
    moment.tm_min = std::stoi(match[5]);
    moment.tm_sec = std::stoi(match[6]);
  }
  // timegm normalises its argument in place, so it works on a copy that can be compared with what
  // was typed. Hour 24 or month 13 also rolls over and is refused.
  std::tm normalised = moment;
  const std::int64_t seconds = timegm(&normalised);
  // timegm rolls 2026-02-30 over into March; such a date is a typing error.
  if (normalised.tm_mday != moment.tm_mday || normalised.tm_mon != moment.tm_mon ||
      normalised.tm_hour != moment.tm_hour || normalised.tm_min != moment.tm_min ||
      normalised.tm_sec != moment.tm_sec) {
    return std::nullopt;
  }
  // A bare date ends at the following midnight: 2026-02-28 gives 2026-03-01T00:00:00Z.
  return dayOnly ? seconds + kDay : seconds;
}

std::string formatMoment(std::int64_t seconds) {
  const std::time_t time = static_cast<std::time_t>(seconds);
  std::tm moment{};
  gmtime_r(&time, &moment);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &moment);
  return text;
}
