#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/services/GameWorlds.h"
#include "server/storage/CouponStore.h"

// A coupon an operator asks for, from stovanel-admin or the console, checked the same way
// for both.
struct NewCoupon {
  std::string code;
  std::string reward;
  std::string uses;     // how many players, as typed; empty: any number
  std::string expires;  // empty: never; else as parseExpiry reads it
};

// The most characters the game's coupon field takes (its characterLimit in SceneWorld).
constexpr std::size_t kCouponCodeCharacters = 24;

// Why the game could not redeem this code as typed, or none: 1 to 24 characters its
// field takes (no control characters), with no space at either end.
std::optional<std::string> couponCodeRefusal(const std::string& code);

// Adds the coupon; none when it was added, else why not, fit to show the operator. A
// world reward must be one of the game's worlds.
std::optional<std::string> issueCoupon(const CouponStore& coupons, const NewCoupon& coupon,
                                       const GameWorlds& worlds, std::int64_t now);
