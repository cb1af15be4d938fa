#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

#include "server/services/FailureGuard.h"
#include "server/services/WrongCodeBudget.h"

// How the coupon page holds back guessing without ever holding back a real player.
//
// Only wrong codes are counted and only wrong codes are refused. A code the server knows
// (KnownCouponCodes, in memory) is always checked in the database and answered as it
// stands, whatever anyone else has sent; so a guesser, whatever address or player name
// it sends, can make nobody's real code fail. A code the server does not know is checked
// in the database only while
//   - its (address, player) has sent fewer than `pairFailures` wrong codes in the window,
//   - its address has sent fewer than `addressFailures` (more: many players may share
//     one address behind a carrier's or a school's NAT),
//   - and the whole server's `wrongPerSecond` budget of such checks has some left;
// else it is refused at once, in memory, with "too many tries". No count is kept per
// player alone: a player name is the guesser's to choose, and counting it would let one
// lock a named victim out.
//
// What this does not stop is learning that a code is real: a real code is answered even
// to a guesser over every limit. That is the price of never refusing a real player, and
// why codes handed to players come from `stovanel-admin coupon add --generate`, whose
// 80 random bits no guessing rate finds (README, the operators' tool).
class CouponThrottle {
 public:
  struct Limits {
    std::size_t pairFailures = 5;
    std::size_t addressFailures = 30;
    std::int64_t windowSeconds = 60;
    std::size_t wrongPerSecond = 50;
  };

  explicit CouponThrottle(const Limits& limits)
      : pairs_(limits.pairFailures, limits.windowSeconds),
        addresses_(limits.addressFailures, limits.windowSeconds),
        budget_(limits.wrongPerSecond) {}

  // Whether a code the server does not know may be checked in the database now; a yes
  // takes one check from the server's budget.
  bool mayCheckUnknown(const std::string& address, const std::string& userId, std::int64_t now);
  // The database found no such code.
  void wrong(const std::string& address, const std::string& userId, std::int64_t now);

 private:
  static std::string pairKey(const std::string& address, const std::string& userId);

  FailureGuard pairs_;
  FailureGuard addresses_;
  WrongCodeBudget budget_;
};
