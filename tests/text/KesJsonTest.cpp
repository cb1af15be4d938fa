/*
 * Checks the JSON helpers on well-formed, damaged and wrongly typed data. Absent or unsuitable
 * input has to come back as false or none, so callers need no exception handling for it.
 */
#include <gtest/gtest.h>

#include "core/KesJson.h"

namespace {

TEST(KesJson, ContainsKeyOnlyForAPresentObjectWithThatMember) {
  // A member holding null still counts as present, and names are case-sensitive.
  const Json object = Json::parse(R"({"GOLD":1,"EMPTY":null})");
  const Json array = Json::parse(R"(["GOLD"])");
  const Json text = "GOLD";
  EXPECT_TRUE(KesJson::JsonDataContainsKey(&object, "GOLD"));
  EXPECT_TRUE(KesJson::JsonDataContainsKey(&object, "EMPTY"));
  EXPECT_FALSE(KesJson::JsonDataContainsKey(&object, "gold"));
  EXPECT_FALSE(KesJson::JsonDataContainsKey(&array, "GOLD"));
  EXPECT_FALSE(KesJson::JsonDataContainsKey(&text, "GOLD"));
  EXPECT_FALSE(KesJson::JsonDataContainsKey(nullptr, "GOLD"));
}

TEST(KesJson, ParseReportsBrokenTextAsNone) {
  EXPECT_EQ(KesJson::parse("{\"RESULT\":"), std::nullopt);
  EXPECT_EQ(KesJson::parse(""), std::nullopt);
  ASSERT_TRUE(KesJson::parse("{\"B\":1,\"A\":2}"));
  // B stays ahead of A, so the parser has to keep the members in source order instead of sorting
  // them.
  EXPECT_EQ(KesJson::parse("{\"B\":1,\"A\":2}")->dump(), "{\"B\":1,\"A\":2}");
}

TEST(KesJson, ReadsMembersThroughTheirTextForm) {
  const Json data = Json::parse(
      R"({"S":"0","N":0,"NEG":-5,"BIG":10000000000,"F":1.5,"X":"12x","O":{},"Z":null})");
  struct Case {
    const char* key;
    std::optional<std::string> text;
    std::optional<std::int32_t> number;
  };
  // A number must use the whole text and fit 32 bits: "12x" and "1.5" give none rather than 12 or
  // 1, and 10000000000 is too large. Objects and nulls have no text form, so they look the same as
  // a missing member.
  const Case cases[] = {
      {"S", "0", 0},          {"N", "0", 0},          {"NEG", "-5", -5},
      {"BIG", "10000000000", std::nullopt},            {"F", "1.5", std::nullopt},
      {"X", "12x", std::nullopt}, {"O", std::nullopt, std::nullopt},
      {"Z", std::nullopt, std::nullopt}, {"MISSING", std::nullopt, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(KesJson::getText(data, c.key), c.text) << c.key;
    EXPECT_EQ(KesJson::getInt(data, c.key), c.number) << c.key;
  }
}

}  // namespace
