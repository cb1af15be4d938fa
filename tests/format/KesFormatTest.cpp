/*
 * Pins the text KesFormat makes from numbers and placeholder patterns: digit grouping, rounding,
 * shortest forms, and what is left when a pattern cannot be filled. Several tests walk a table of
 * inputs and expected texts with EXPECT, so a wrong row does not stop the rows after it. Each row
 * streams its value or pattern into the failure message to show which one failed.
 */
#include <cstdint>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/KesFormat.h"

namespace {

struct GroupCase {
  std::int64_t value;
  const char* shown;
};

// The minimum has no positive counterpart in int64_t, so code that negates the value before
// grouping would overflow on the last row.
TEST(KesFormat, GroupsDigitsByThreeOverTheWholeRange) {
  const GroupCase cases[] = {
      {0, "0"},
      {7, "7"},
      {999, "999"},
      {1000, "1,000"},
      {12345, "12,345"},
      {100000, "100,000"},
      {99999999, "99,999,999"},
      {-1000, "-1,000"},
      {-999, "-999"},
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807"},
      {std::numeric_limits<std::int64_t>::min(), "-9,223,372,036,854,775,808"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KesFormat::n0(c.value), c.shown) << c.value;
    EXPECT_EQ(KesFormat::format("{0:n0}", c.value), c.shown) << c.value;
  }
  // This value does not fit int64_t; read as signed it would be -1.
  EXPECT_EQ(KesFormat::format("{0:n0}", std::numeric_limits<std::uint64_t>::max()), "18,446,744,073,709,551,615");
}

struct PatternCase {
  const char* pattern;
  KesFormat::Arg value;
  const char* shown;
};

// 0.25, 0.125, 2.5 and 1234.5 are exact in binary, so they are true ties: rounding to even would
// give 0.2, 0.12, 2 and 1,234. 99.96 carries into a new digit, and -0.04 must lose its sign once
// it rounds to zero.
TEST(KesFormat, DecimalsRoundHalvesAwayFromZero) {
  const PatternCase cases[] = {
      {"{0:F1}", 25.0f, "25.0"},
      {"{0:F1}", 41.666668f, "41.7"},
      {"{0:F1}", 0.25, "0.3"},
      {"{0:F1}", -0.25, "-0.3"},
      {"{0:F1}", 99.96, "100.0"},
      {"{0:F1}", -0.04, "0.0"},
      {"{0:f2}", 15.0f, "15.00"},
      {"{0:f2}", 0.125, "0.13"},
      {"{0:f2}", 33.333333, "33.33"},
      {"{0:f2}", std::int64_t{7}, "7.00"},
      {"{0:F0}", 2.5, "3"},
      {"{0:n0}", 1234.5, "1,235"},
      {"{0:n0}", -1234.5, "-1,235"},
      {"{0:N2}", 1234567.891, "1,234,567.89"},
      {"{0:n0}", 1.0e15, "1,000,000,000,000,000"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KesFormat::formatList(c.pattern, {c.value}), c.shown) << c.pattern << " " << c.shown;
  }
}

TEST(KesFormat, PlainPlaceholdersUseShortestForms) {
  EXPECT_EQ(KesFormat::format("{0} +{1}%", std::string("bonus"), 1.5f), "bonus +1.5%");
  EXPECT_EQ(KesFormat::format("{0}%", 2.0f), "2%");
  // 0.1f is not exact in binary; widened to double and printed in full it would show
  // 0.10000000149011612.
  EXPECT_EQ(KesFormat::format("{0}", 0.1f), "0.1");
  EXPECT_EQ(KesFormat::format("{0}", 1.1f), "1.1");
  EXPECT_EQ(KesFormat::format("LV.{0} 힘 {1}", 3, std::int64_t{120}), "LV.3 힘 120");
  EXPECT_EQ(KesFormat::format("{1}/{0}", 12, 5), "5/12");
  EXPECT_EQ(KesFormat::format("{0}{0}", "가"), "가가");
  EXPECT_EQ(KesFormat::format("{0}", true), "True");
  EXPECT_EQ(KesFormat::format("{0:D3}", 7), "007");
  // Doubled braces stand for one literal brace, so the first {0} is not filled.
  EXPECT_EQ(KesFormat::format("{{0}} {0}", 1), "{0} 1");
}

TEST(KesFormat, TextsWithMessageNumbersInside) {
  EXPECT_EQ(KesFormat::format("골드 복구를 완료 하였습니다.{0:n0}골드", std::int64_t{5000}),
            "골드 복구를 완료 하였습니다.5,000골드");
  EXPECT_EQ(KesFormat::format("{0:F1}% 완성 ({1})", 25.0f, std::string("3/12")), "25.0% 완성 (3/12)");
  EXPECT_EQ(KesFormat::format("{0:f2}% 성공", 12.5f), "12.50% 성공");
}

TEST(KesFormat, BrokenPlaceholdersStayAsWritten) {
  const struct {
    const char* pattern;
    const char* shown;
  } cases[] = {
      {"{1} and {0}", "{1} and x"},     // no second value
      {"{0", "{0"},                     // never closed
      {"{} {0}", "{} x"},               // no index
      {"{a} {0}", "{a} x"},             // not a number
      {"{0:Q5}", "x"},                  // unknown format: the value as it is
      {"}", "}"},
      {"", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KesFormat::format(c.pattern, std::string("x")), c.shown) << c.pattern;
  }
  // A number format does not apply to a string, which comes out as it is.
  EXPECT_EQ(KesFormat::format("{0:F1}", std::string("text")), "text");
  EXPECT_EQ(KesFormat::format("{0}개"), "{0}개");
}

}  // namespace
