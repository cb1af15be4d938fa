#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

// Coupon codes, each granting one reward text, usable once per player, optionally up to
// a number of players and until an expiry time.
class CouponStore {
 public:
  struct Coupon {
    std::string code;
    std::string reward;
    std::int64_t maxUses = 0;  // 0: no limit
    std::int64_t usedCount = 0;
    std::optional<std::int64_t> expiresAt;  // the first second it no longer works
  };

  struct Use {
    std::string userId;
    std::int64_t usedAt = 0;
  };

  enum class Outcome { Granted, Unknown, Expired, AlreadyUsed, UsedUp };

  struct Redemption {
    Outcome outcome = Outcome::Unknown;
    std::string reward;
  };

  explicit CouponStore(Database& database) : database_(database) {}

  // False when the code exists already.
  bool add(const Coupon& coupon, std::int64_t now) const;
  std::vector<Coupon> list() const;
  // The players who used it, first use first.
  std::vector<Use> uses(const std::string& code) const;
  // Makes it expire now, unless it expires already; false when there is no such coupon.
  bool end(const std::string& code, std::int64_t now) const;
  // requestId, when not empty, is the game's id of this redemption: the same player
  // sending the same id again for the same code (its answer lost on the way) is granted
  // the same reward again, with nothing more counted.
  Redemption redeem(const std::string& code, const std::string& userId, std::int64_t now,
                    const std::string& requestId = "") const;
  struct Made {
    std::string code;
    std::int64_t createdAt = 0;
  };
  // The coupons made at or after `since` (a second), for a list of the codes kept up to
  // date without reading them all again.
  std::vector<Made> madeSince(std::int64_t since) const;

 private:
  Database& database_;
};
