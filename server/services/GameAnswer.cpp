/*
 * Builds the JSON answers the game reads, pairing each result code with its message, and sorts the
 * codes into failures and expected refusals. ServerMetrics::record uses that split for its failure
 * count.
 */
#include "server/services/GameAnswer.h"

namespace {

const char* messageOf(GameResult result) {
  // There is no default case, so compilers can warn when a new code lacks a message.
  switch (result) {
    case GameResult::Ok: return "";
    case GameResult::BadRequest: return "잘못된 요청 입니다.";
    case GameResult::DamagedData: return "데이터에 오류가 있습니다.";
    case GameResult::TooLarge: return "데이터가 너무 큽니다.";
    case GameResult::NoBackup: return "저장된 데이터가 없습니다.";
    case GameResult::ServerFault: return "서버에 오류가 발생 했습니다. 잠시후에 다시 시도해 주세요.";
    case GameResult::BadUser: return "유저 아이디가 잘못 되었습니다.";
    case GameResult::CouponUnknown: return "존재하지 않는 쿠폰 입니다.";
    case GameResult::CouponUsed: return "이미 사용한 쿠폰 입니다.";
    case GameResult::CouponExpired: return "사용 기간이 지난 쿠폰 입니다.";
    case GameResult::CouponUsedUp: return "사용 횟수가 모두 소진된 쿠폰 입니다.";
    case GameResult::CouponOtherGame: return "이 게임의 쿠폰이 아닙니다.";
    case GameResult::CouponTooManyTries: return "쿠폰 입력 횟수를 초과 했습니다. 잠시후에 다시 시도해 주세요.";
  }
  return "";
}

}  // namespace

// A code not named here counts as an expected refusal, as BadUser does, so a new kind of fault has
// to be added to this list.
bool reportsFailure(GameResult result) {
  return result == GameResult::BadRequest || result == GameResult::DamagedData ||
         result == GameResult::TooLarge || result == GameResult::ServerFault;
}

Json gameAnswer(GameResult result) {
  Json answer = Json::object();
  answer["RESULT"] = static_cast<int>(result);
  answer["MESSAGE"] = messageOf(result);
  return answer;
}

Json gameAnswer(GameResult result, const char* key, const std::string& value) {
  Json answer = gameAnswer(result);
  answer[key] = value;
  return answer;
}
