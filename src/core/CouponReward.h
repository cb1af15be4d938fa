#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

// What a coupon gives, as the coupon service writes it: "WORLD|n", "GOLD|amount",
// "GOLDUP|percent|seconds" or "SUCCESSUP|percent|seconds". The game reads worlds and
// buffs as 32-bit numbers and gold as a 64-bit one.
struct CouponReward {
  enum class Kind { World, Gold, GoldUp, SuccessUp };
  Kind kind = Kind::Gold;
  std::int64_t amount = 0;  // the world's position, or the gold
  std::int32_t percent = 0;
  std::int32_t seconds = 0;
};

// The reward, or none for a text of another kind or with missing or broken values.
std::optional<CouponReward> parseCouponReward(std::string_view text);
