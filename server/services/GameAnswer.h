#pragma once
#include <string>

#include "core/KesJson.h"

// The game server's answer codes. "MESSAGE" carries a Korean key text that the game
// translates before it shows it.
enum class GameResult {
  Ok = 0,
  BadRequest = 1,
  DamagedData = 2,
  TooLarge = 3,
  NoBackup = 4,
  ServerFault = 5,
  BadUser = 6,
  CouponUnknown = 10,
  CouponUsed = 11,
  CouponExpired = 12,
  CouponUsedUp = 13,
  CouponOtherGame = 14,
  CouponTooManyTries = 15,
};

// Whether an answer says its request could not be served (a fault on either side), as
// against a refusal the game expects, such as no backup yet or a used coupon.
bool reportsFailure(GameResult result);

// {"RESULT": code, "MESSAGE": its text}, ready for the answer's other members.
Json gameAnswer(GameResult result);
// The same with the one further member its request's handler reads ("SAVEDATA",
// "REWARD"), present on every answer and empty when there is nothing to give.
Json gameAnswer(GameResult result, const char* key, const std::string& value = "");
