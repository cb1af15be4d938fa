#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/storage/CouponStore.h"

// A coupon an operator asks for, from stovanel-admin or the console, checked the same way
// for both.
struct NewCoupon {
  std::string code;
  std::string reward;
  std::int64_t uses = 0;  // 0: any number of players
  std::string expires;    // empty: never; else as parseExpiry reads it
};

// Adds the coupon; none when it was added, else why not, fit to show the operator.
std::optional<std::string> issueCoupon(const CouponStore& coupons, const NewCoupon& coupon,
                                       std::int64_t now);
