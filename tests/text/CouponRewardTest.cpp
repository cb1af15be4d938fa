/*
 * Runs a table of coupon texts through parseCouponReward and checks both the verdict and the
 * parsed fields. A text is a kind name followed by its numbers, split by bars.
 */
#include <gtest/gtest.h>

#include "core/CouponReward.h"

namespace {
TEST(CouponRewardTest, ReadsEveryKindAndRefusesBrokenValues) {
  using Kind = CouponReward::Kind;
  struct Case {
    const char* text;
    bool ok;
    Kind kind;
    std::int64_t amount;
    std::int32_t percent;
    std::int32_t seconds;
  };
  // 9000000000 does not fit in 32 bits, so the GOLD row proves that amounts are read as 64-bit,
  // while the same number as a WORLD is refused. World 0 is valid but zero gold or a zero percent
  // is not.
  const Case cases[] = {
      {"WORLD|3", true, Kind::World, 3, 0, 0},
      {"WORLD|0", true, Kind::World, 0, 0, 0},
      {"GOLD|5000", true, Kind::Gold, 5000, 0, 0},
      {"GOLD|9000000000", true, Kind::Gold, 9000000000, 0, 0},
      {"GOLDUP|200|600", true, Kind::GoldUp, 0, 200, 600},
      {"SUCCESSUP|50|300", true, Kind::SuccessUp, 0, 50, 300},
      {"WORLD|-1", false, Kind::World, 0, 0, 0},
      {"WORLD|9000000000", false, Kind::World, 0, 0, 0},
      {"GOLD|0", false, Kind::Gold, 0, 0, 0},
      {"GOLD|12x", false, Kind::Gold, 0, 0, 0},
      {"GOLD|", false, Kind::Gold, 0, 0, 0},
      {"GOLD|1|2", false, Kind::Gold, 0, 0, 0},
      {"GOLDUP|200", false, Kind::GoldUp, 0, 0, 0},
      {"GOLDUP|0|600", false, Kind::GoldUp, 0, 0, 0},
      {"HAT|1", false, Kind::Gold, 0, 0, 0},
      {"", false, Kind::Gold, 0, 0, 0},
  };
  for (const Case& c : cases) {
    const auto reward = parseCouponReward(c.text);
    ASSERT_EQ(reward.has_value(), c.ok) << c.text;
    // A refused text has no reward to look into, so the number columns of the refused rows are
    // filler.
    if (reward) {
      EXPECT_EQ(reward->kind, c.kind) << c.text;
      EXPECT_EQ(reward->amount, c.amount) << c.text;
      EXPECT_EQ(reward->percent, c.percent) << c.text;
      EXPECT_EQ(reward->seconds, c.seconds) << c.text;
    }
  }
}
}  // namespace
