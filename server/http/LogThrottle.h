#pragma once
#include <chrono>
#include <cstddef>

// Lets a message that may repeat many times a second through once per period, counting
// the times it was held back in between. Not shared between threads.
class LogThrottle {
 public:
  using Clock = std::chrono::steady_clock;

  explicit LogThrottle(Clock::duration period) : period_(period) {}

  // Whether to write the message now; heldBack() then says how often it was not written since.
  bool due(Clock::time_point now) {
    if (written_ && now - last_ < period_) {
      ++skipped_;
      return false;
    }
    heldBack_ = skipped_;
    skipped_ = 0;
    last_ = now;
    written_ = true;
    return true;
  }
  std::size_t heldBack() const { return heldBack_; }

 private:
  Clock::duration period_;
  Clock::time_point last_{};
  bool written_ = false;
  std::size_t skipped_ = 0;
  std::size_t heldBack_ = 0;
};
