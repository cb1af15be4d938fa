/*
 * Answers coupon requests: couponBlock() checks the fields, then redeem() asks the guard against
 * guessing and the store, and each outcome becomes a result code through answer(). Once the fields
 * are accepted, each answer repeats the request id if the client sent one.
 */
#include "server/services/CouponService.h"

#include "server/services/GameAnswer.h"
#include "server/services/RequestFields.h"
#include "server/storage/Clock.h"

namespace {

constexpr const char* kRequestIdKey = "REQUESTID";

Json answer(GameResult result, const std::string& requestId, const std::string& reward = "") {
  Json body = gameAnswer(result, "REWARD", reward);
  if (!requestId.empty()) body[kRequestIdKey] = requestId;
  return body;
}

}  // namespace

Json CouponService::couponBlock(const Json& request, const std::string& address) const {
  const auto gameName = requiredField(request, "GAMENAME");
  const auto userId = requiredField(request, "USERNAME");
  const auto code = requiredField(request, "CODE");
  const auto requestId = optionalRequestId(request, kRequestIdKey);
  // No id is repeated here, as it may itself be what could not be read. An empty code ends here,
  // while an empty user name gets BadUser below.
  if (!gameName || !userId || !code || code->empty() || !requestId) return answer(GameResult::BadRequest, "");
  if (*gameName != gamePackage_) return answer(GameResult::CouponOtherGame, *requestId);
  if (userId->empty()) return answer(GameResult::BadUser, *requestId);
  return redeem(*userId, *code, *requestId, address);
}

Json CouponService::redeem(const std::string& userId, const std::string& code, const std::string& requestId,
                           const std::string& address) const {
  const std::int64_t now = unixNow();
  // The throttle is asked only about codes that cannot exist, so earlier wrong tries do not hold
  // back a code that may. A refused try never reaches the store.
  if (!known_.mayExist(code, now) && !throttle_.mayCheckUnknown(address, userId, now)) {
    return answer(GameResult::CouponTooManyTries, requestId);
  }
  const auto redemption = coupons_.redeem(code, userId, now, requestId);
  switch (redemption.outcome) {
    case CouponStore::Outcome::Granted: return answer(GameResult::Ok, requestId, redemption.reward);
    case CouponStore::Outcome::Unknown:
      // Only an unknown code counts as a wrong try; expired or used ones do not.
      throttle_.wrong(address, userId, now);
      return answer(GameResult::CouponUnknown, requestId);
    case CouponStore::Outcome::Expired: return answer(GameResult::CouponExpired, requestId);
    case CouponStore::Outcome::AlreadyUsed: return answer(GameResult::CouponUsed, requestId);
    case CouponStore::Outcome::UsedUp: return answer(GameResult::CouponUsedUp, requestId);
  }
  return answer(GameResult::ServerFault, requestId);
}
