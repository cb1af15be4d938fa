#pragma once
#include <string>

#include "core/KesJson.h"
#include "server/services/FailureGuard.h"
#include "server/storage/CouponStore.h"

// The coupon page: redeems a code for a signed-in player of this game. A player or a
// client address that keeps sending wrong codes is held back by a FailureGuard.
class CouponService {
 public:
  CouponService(const CouponStore& coupons, std::string gamePackage, FailureGuard& guard)
      : coupons_(coupons), gamePackage_(std::move(gamePackage)), guard_(guard) {}

  Json couponBlock(const Json& request, const std::string& address) const;

 private:
  const CouponStore& coupons_;
  std::string gamePackage_;
  FailureGuard& guard_;
};
