#include "server/services/CouponThrottle.h"

std::string CouponThrottle::pairKey(const std::string& address, const std::string& userId) {
  // Neither holds a NUL (a request field with one is refused), so the pair splits one way only.
  return address + '\0' + userId;
}

bool CouponThrottle::mayCheckUnknown(const std::string& address, const std::string& userId, std::int64_t now) {
  return pairs_.mayTry(pairKey(address, userId), now) && addresses_.mayTry(address, now) && budget_.take();
}

void CouponThrottle::wrong(const std::string& address, const std::string& userId, std::int64_t now) {
  pairs_.failed(pairKey(address, userId), now);
  addresses_.failed(address, now);
}
