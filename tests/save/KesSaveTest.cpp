/*
 * Checks the bar-separated text that progress is kept in: values are joined with bars, a text is
 * split back into pieces, and typed reads walk one shared position over those pieces. A read that
 * fails leaves the position where it was, so the order of the reads in the last test is part of
 * what it checks.
 */
#include <gtest/gtest.h>

#include "core/KesSave.h"

namespace {

TEST(KesSave, JoinsValuesWithBars) {
  KesSave save = KesSave::makeInstance();
  EXPECT_EQ(save.getData(), "");
  save.add(4);
  save.add(std::int64_t{-9'000'000'000});
  save.add(std::uint64_t{18'446'744'073'709'551'615u});
  save.add(std::string("text"));
  EXPECT_EQ(save.getData(), "4|-9000000000|18446744073709551615|text");
}

TEST(KesSave, SplitsAtEveryBar) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  const std::vector<Case> cases = {
      {"", {""}}, {"1", {"1"}}, {"a||b", {"a", "", "b"}}, {"|", {"", ""}}, {"1|2|", {"1", "2", ""}},
  };
  for (const Case& c : cases) {
    KesSave save = KesSave::makeInstance();
    // A position left over from earlier reads shows that setData() rewinds to the first piece.
    save.mn_Position = 3;
    save.setData(c.text);
    EXPECT_EQ(save.mlst_Values, c.pieces) << c.text;
    EXPECT_EQ(save.mn_Position, 0u);
  }
}

TEST(KesSave, ReadsNumbersInOrderAndAnswersNoneForWhatIsNotThere) {
  KesSave save = KesSave::makeInstance();
  save.setData("7|-3|12345678901|x|2147483648| 5");
  EXPECT_EQ(save.getInt(), 7);
  EXPECT_EQ(save.getInt(), -3);
  EXPECT_EQ(save.getInt(), std::nullopt);  // too big for 32 bits: not consumed
  EXPECT_EQ(save.getLong(), 12345678901);
  EXPECT_EQ(save.getULong(), std::nullopt);
  EXPECT_EQ(save.getString(), "x");
  EXPECT_EQ(save.getInt(), std::nullopt);
  // 2147483648 is one more than a 32-bit int holds.
  EXPECT_EQ(save.getULong(), 2147483648u);
  EXPECT_EQ(save.getInt(), std::nullopt);  // a blank is not a digit
  EXPECT_EQ(save.getString(), " 5");
  EXPECT_EQ(save.remaining(), 0u);
  EXPECT_EQ(save.getString(), std::nullopt);
  EXPECT_EQ(save.getInt(), std::nullopt);
}

}  // namespace
