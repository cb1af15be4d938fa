#pragma once
#include <string>

#include "core/KesJson.h"
#include "server/storage/CouponStore.h"

// The coupon page: redeems a code for a signed-in player of this game.
class CouponService {
 public:
  CouponService(const CouponStore& coupons, std::string gamePackage)
      : coupons_(coupons), gamePackage_(std::move(gamePackage)) {}

  Json couponBlock(const Json& request) const;

 private:
  const CouponStore& coupons_;
  std::string gamePackage_;
};
