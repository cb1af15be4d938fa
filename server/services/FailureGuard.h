#pragma once
#include <cstddef>
#include <cstdint>
#include <mutex>
#include <string>
#include <unordered_map>

// Counts failures per key (a player or an operator name, a client address) in fixed
// windows of time: once a key has failed `failures` times in its window, it may not try
// again until the window ends. Guessing coupon codes or passwords then runs at a few
// tries a minute.
class FailureGuard {
 public:
  FailureGuard(std::size_t failures, std::int64_t windowSeconds)
      : failures_(failures), windowSeconds_(windowSeconds) {}

  bool mayTry(const std::string& key, std::int64_t now) const;
  void failed(const std::string& key, std::int64_t now);

 private:
  struct Window {
    std::int64_t start = 0;
    std::size_t failures = 0;
  };
  // Forgets windows that have ended, so the keys kept stay few.
  void forgetEnded(std::int64_t now);

  std::size_t failures_;
  std::int64_t windowSeconds_;
  mutable std::mutex mutex_;
  std::unordered_map<std::string, Window> windows_;
};
