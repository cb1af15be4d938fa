/*
 * Answers a coupon request by checking its fields, asking the guard, redeeming the code and
 * translating the outcome into a game answer. Every answer carries REWARD, which is filled only
 * for a granted coupon.
 */
#include "server/services/CouponService.h"

#include "server/services/GameAnswer.h"
#include "server/services/RequestFields.h"
#include "server/storage/Clock.h"

Json CouponService::couponBlock(const Json& request, const std::string& address) const {
  const auto gameName = requiredField(request, "GAMENAME");
  const auto userId = requiredField(request, "USERNAME");
  const auto code = requiredField(request, "CODE");
  if (!gameName || !userId || !code || code->empty()) return gameAnswer(GameResult::BadRequest, "REWARD");
  if (*gameName != gamePackage_) return gameAnswer(GameResult::CouponOtherGame, "REWARD");
  if (userId->empty()) return gameAnswer(GameResult::BadUser, "REWARD");
  const std::int64_t now = unixNow();
  // The prefixes keep a player whose id looks like an address from sharing that address's count.
  const std::string playerKey = "player:" + *userId;
  const std::string addressKey = "address:" + address;
  // The guard is asked before the store, so a held-back caller learns nothing about the code, not
  // even whether it exists.
  if (!guard_.mayTry(playerKey, now) || !guard_.mayTry(addressKey, now)) {
    return gameAnswer(GameResult::CouponTooManyTries, "REWARD");
  }
  const auto redemption = coupons_.redeem(*code, *userId, now);
  // Only an unknown code counts as a failure, against both player and address; an expired or used
  // code does not.
  if (redemption.outcome == CouponStore::Outcome::Unknown) {
    guard_.failed(playerKey, now);
    guard_.failed(addressKey, now);
  }
  switch (redemption.outcome) {
    case CouponStore::Outcome::Granted: return gameAnswer(GameResult::Ok, "REWARD", redemption.reward);
    case CouponStore::Outcome::Unknown: return gameAnswer(GameResult::CouponUnknown, "REWARD");
    case CouponStore::Outcome::Expired: return gameAnswer(GameResult::CouponExpired, "REWARD");
    case CouponStore::Outcome::AlreadyUsed: return gameAnswer(GameResult::CouponUsed, "REWARD");
    case CouponStore::Outcome::UsedUp: return gameAnswer(GameResult::CouponUsedUp, "REWARD");
  }
  return gameAnswer(GameResult::ServerFault, "REWARD");
}
