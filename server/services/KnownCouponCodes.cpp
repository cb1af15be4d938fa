/*
 * Answers lookups from a growing set of code hashes, which the first lookup in a new second
 * refreshes from the database.
 */
#include "server/services/KnownCouponCodes.h"

#include <algorithm>
#include <functional>

#include "server/storage/Clock.h"

namespace {

constexpr std::int64_t kOverlapSeconds = 60;

std::uint64_t hashOf(const std::string& code) { return std::hash<std::string>{}(code); }

}  // namespace

KnownCouponCodes::KnownCouponCodes(const CouponStore& coupons) : coupons_(coupons) { readNewer(unixNow()); }

bool KnownCouponCodes::mayExist(const std::string& code, std::int64_t now) {
  if (readAt_.load(std::memory_order_relaxed) != now) readNewer(now);
  const std::shared_lock lock(hashesMutex_);
  return hashes_.contains(hashOf(code));
}

void KnownCouponCodes::readNewer(std::int64_t now) {
  const std::unique_lock reading(reading_, std::try_to_lock);
  // Looks at readAt_ again because another thread may have finished this second's read after the
  // caller's check.
  if (!reading.owns_lock() || readAt_.load() == now) return;
  const auto made = coupons_.madeSince(newest_ - kOverlapSeconds);
  readAt_ = now;
  // Taken only after the query, so lookups are not held up while the database answers.
  const std::unique_lock lock(hashesMutex_);
  for (const auto& coupon : made) {
    hashes_.insert(hashOf(coupon.code));
    newest_ = std::max(newest_, coupon.createdAt);
  }
}
