/*
 * Keeps a failure count and a start time per key under one mutex. Callers ask mayTry first and
 * report with failed; asking changes nothing.
 */
#include "server/services/FailureGuard.h"

namespace {

constexpr std::size_t kKeysBeforeSweep = 4096;

}  // namespace

bool FailureGuard::mayTry(const std::string& key, std::int64_t now) const {
  const std::lock_guard lock(mutex_);
  const auto found = windows_.find(key);
  if (found == windows_.end()) return true;
  const Window& window = found->second;
  return now >= window.start + windowSeconds_ || window.failures < failures_;
}

void FailureGuard::failed(const std::string& key, std::int64_t now) {
  const std::lock_guard lock(mutex_);
  // Ended windows are swept only once the map is large, which spares most calls a full scan.
  if (windows_.size() >= kKeysBeforeSweep) forgetEnded(now);
  Window& window = windows_[key];
  // A new key starts at 0, so with Unix time it lands here too and its window opens now.
  if (now >= window.start + windowSeconds_) window = {now, 0};
  ++window.failures;
}

void FailureGuard::forgetEnded(std::int64_t now) {
  std::erase_if(windows_, [this, now](const auto& entry) {
    return now >= entry.second.start + windowSeconds_;
  });
}
