/*
 * Turns a coupon's text into a reward: the text is cut at the bars, the first part picks the kind,
 * and the rest must be exactly the numbers that kind takes. A wrong count, a broken number or a
 * value out of range gives nullopt, never a half-filled reward.
 */
#include "core/CouponReward.h"

#include <charconv>
#include <vector>

namespace {
// Empty parts are kept, so "GOLD|" gives two, and there is always a first part for front(). The
// parts point into `text`.
std::vector<std::string_view> split(std::string_view text) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t bar = text.find('|', start);
    parts.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
    if (bar == std::string_view::npos) {
      return parts;
    }
    start = bar + 1;
  }
}

// The whole part must be a number: "12x" fails the end check, and a value too large for T fails by
// its error code.
template <typename T>
std::optional<T> number(std::string_view text) {
  T value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) {
    return std::nullopt;
  }
  return value;
}

std::optional<CouponReward> buff(CouponReward::Kind kind, const std::vector<std::string_view>& parts) {
  if (parts.size() != 3) {
    return std::nullopt;
  }
  const auto percent = number<std::int32_t>(parts[1]);
  const auto seconds = number<std::int32_t>(parts[2]);
  if (!percent || !seconds || *percent <= 0 || *seconds <= 0) {
    return std::nullopt;
  }
  return CouponReward{kind, 0, *percent, *seconds};
}
}  // namespace

std::optional<CouponReward> parseCouponReward(std::string_view text) {
  const auto parts = split(text);
  const std::string_view kind = parts.front();
  if (kind == "WORLD") {
    const auto world = parts.size() == 2 ? number<std::int32_t>(parts[1]) : std::nullopt;
    // Position 0 is a valid world, whereas gold must be above 0.
    if (!world || *world < 0) {
      return std::nullopt;
    }
    return CouponReward{CouponReward::Kind::World, *world, 0, 0};
  }
  if (kind == "GOLD") {
    const auto gold = parts.size() == 2 ? number<std::int64_t>(parts[1]) : std::nullopt;
    if (!gold || *gold <= 0) {
      return std::nullopt;
    }
    return CouponReward{CouponReward::Kind::Gold, *gold, 0, 0};
  }
  if (kind == "GOLDUP") {
    return buff(CouponReward::Kind::GoldUp, parts);
  }
  if (kind == "SUCCESSUP") {
    return buff(CouponReward::Kind::SuccessUp, parts);
  }
  return std::nullopt;
}
