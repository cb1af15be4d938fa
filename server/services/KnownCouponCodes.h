#pragma once
#include <atomic>
#include <cstdint>
#include <mutex>
#include <shared_mutex>
#include <string>
#include <unordered_set>

#include "server/storage/CouponStore.h"

// The codes of every coupon in the database, held in memory as 64-bit hashes, so the
// coupon page can tell a code that may be real from one that is surely wrong without
// asking the database. Coupons are never deleted, so the list only grows: at most once
// a second it reads the codes made since a minute before the newest it knows (the
// minute covers coupons added at the same moment, or from a clock a little behind).
// A code whose hash matches a real one by chance is only checked in the database.
class KnownCouponCodes {
 public:
  // Reads every code at once.
  explicit KnownCouponCodes(const CouponStore& coupons);

  // False when no coupon had this code at the last read (at most a second ago).
  bool mayExist(const std::string& code, std::int64_t now);

 private:
  void readNewer(std::int64_t now);

  const CouponStore& coupons_;
  // One reader at a time; the others go on with the codes known so far.
  std::mutex reading_;
  std::atomic<std::int64_t> readAt_ = -1;
  std::int64_t newest_ = 0;
  std::shared_mutex hashesMutex_;
  std::unordered_set<std::uint64_t> hashes_;
};
