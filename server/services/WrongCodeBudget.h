#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <mutex>

// The wrong coupon codes the whole server checks against its database in one second.
// Once a second's budget is spent, further codes the server does not know are refused
// in memory until the next second starts.
class WrongCodeBudget {
 public:
  using Clock = std::chrono::steady_clock;

  explicit WrongCodeBudget(std::size_t perSecond) : perSecond_(perSecond) {}

  // Takes one check from this second's budget; false when none is left.
  bool take(Clock::time_point now = Clock::now());

 private:
  std::size_t perSecond_;
  std::mutex mutex_;
  std::int64_t second_ = -1;
  std::size_t taken_ = 0;
};
