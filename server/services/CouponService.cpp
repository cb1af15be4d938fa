#include "server/services/CouponService.h"

#include "server/services/GameAnswer.h"
#include "server/services/RequestFields.h"
#include "server/storage/Clock.h"

Json CouponService::couponBlock(const Json& request) const {
  const auto gameName = requiredField(request, "GAMENAME");
  const auto userId = requiredField(request, "USERNAME");
  const auto code = requiredField(request, "CODE");
  if (!gameName || !userId || !code) return gameAnswer(GameResult::BadRequest);
  if (*gameName != gamePackage_) return gameAnswer(GameResult::CouponOtherGame);
  if (userId->empty()) return gameAnswer(GameResult::BadUser);
  const auto redemption = coupons_.redeem(*code, *userId, unixNow());
  switch (redemption.outcome) {
    case CouponStore::Outcome::Granted: {
      Json answer = gameAnswer(GameResult::Ok);
      answer["REWARD"] = redemption.reward;
      return answer;
    }
    case CouponStore::Outcome::Unknown: return gameAnswer(GameResult::CouponUnknown);
    case CouponStore::Outcome::Expired: return gameAnswer(GameResult::CouponExpired);
    case CouponStore::Outcome::AlreadyUsed: return gameAnswer(GameResult::CouponUsed);
    case CouponStore::Outcome::UsedUp: return gameAnswer(GameResult::CouponUsedUp);
  }
  return gameAnswer(GameResult::ServerFault);
}
