#include "server/services/CouponReward.h"

#include <charconv>
#include <cstdint>
#include <string>
#include <vector>

namespace {

std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) return parts;
    start = bar + 1;
  }
}

// The game reads worlds and buffs as 32-bit numbers and gold as a 64-bit one.
template <typename T>
bool isPositive(std::string_view text, T largest) {
  T value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value > 0 && value <= largest;
}

bool isWorld(std::string_view text) {
  std::int32_t value = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value >= 0;
}

}  // namespace

bool isCouponReward(std::string_view reward) {
  const auto parts = split(reward);
  const std::string_view kind = parts.front();
  if (kind == "WORLD") return parts.size() == 2 && isWorld(parts[1]);
  if (kind == "GOLD") return parts.size() == 2 && isPositive<std::int64_t>(parts[1], INT64_MAX);
  if (kind == "GOLDUP" || kind == "SUCCESSUP") {
    return parts.size() == 3 && isPositive<std::int32_t>(parts[1], INT32_MAX) &&
           isPositive<std::int32_t>(parts[2], INT32_MAX);
  }
  return false;
}
