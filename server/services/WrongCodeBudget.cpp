/*
 * Counts checks under a lock and starts from zero when the clock's second changes, so unused
 * checks do not carry over.
 */
#include "server/services/WrongCodeBudget.h"

bool WrongCodeBudget::take(Clock::time_point now) {
  const std::int64_t second =
      std::chrono::duration_cast<std::chrono::seconds>(now.time_since_epoch()).count();
  const std::lock_guard lock(mutex_);
  if (second != second_) {
    second_ = second;
    taken_ = 0;
  }
  if (taken_ >= perSecond_) return false;
  ++taken_;
  return true;
}
