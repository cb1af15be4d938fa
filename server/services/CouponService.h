#pragma once
#include <string>

#include "core/KesJson.h"
#include "server/services/CouponThrottle.h"
#include "server/services/KnownCouponCodes.h"
#include "server/storage/CouponStore.h"

// The coupon page: redeems a code for a signed-in player of this game. Wrong codes are
// held back by a CouponThrottle, which never holds back a code the server knows. A
// request may carry "REQUESTID", the game's id of this redemption, which its answer
// carries back: sent again after its answer was lost, it is granted the same reward.
class CouponService {
 public:
  CouponService(const CouponStore& coupons, std::string gamePackage, KnownCouponCodes& known,
                CouponThrottle& throttle)
      : coupons_(coupons), gamePackage_(std::move(gamePackage)), known_(known), throttle_(throttle) {}

  Json couponBlock(const Json& request, const std::string& address) const;

 private:
  Json redeem(const std::string& userId, const std::string& code, const std::string& requestId,
              const std::string& address) const;

  const CouponStore& coupons_;
  std::string gamePackage_;
  KnownCouponCodes& known_;
  CouponThrottle& throttle_;
};
