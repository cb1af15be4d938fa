// A warning that repeats every few milliseconds reaches the log once a period.
#include <gtest/gtest.h>

#include "server/http/LogThrottle.h"

namespace {

TEST(LogThrottle, WritesOncePerPeriodAndCountsWhatItHeldBack) {
  LogThrottle throttle(std::chrono::seconds(10));
  const auto start = LogThrottle::Clock::now();
  EXPECT_TRUE(throttle.due(start));
  EXPECT_EQ(throttle.heldBack(), 0u);
  for (int i = 1; i <= 199; ++i) EXPECT_FALSE(throttle.due(start + std::chrono::milliseconds(50 * i)));
  EXPECT_TRUE(throttle.due(start + std::chrono::seconds(10)));
  EXPECT_EQ(throttle.heldBack(), 199u);
  EXPECT_FALSE(throttle.due(start + std::chrono::seconds(11)));
}

}  // namespace
