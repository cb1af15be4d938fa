// The one way the screens write gold, prices, counts and a world's income, in both
// languages.
#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "core/AmountText.h"
#include "core/KesLocal.h"

namespace {

const std::filesystem::path kBuiltCatalogs = std::filesystem::path(STOVANEL_BUILD_ASSET_DIR) / "locale";

class AmountTextTest : public ::testing::Test {
 protected:
  void SetUp() override { KesLocal::setCatalogFolders({kBuiltCatalogs}); }
  // The language is set through a static call and outlives the test, and the loop below ends in
  // English, so Korean is put back for whatever runs next.
  void TearDown() override { KesLocal::setLanguage("Korean"); }
};

// One expected amount serves both languages, since only the income text differs between them.
struct AmountCase {
  std::int64_t value;
  const char* amount;
  const char* perMinuteKorean;
  const char* perMinuteEnglish;
};

TEST_F(AmountTextTest, AmountsGroupTheirDigitsAndIncomeReadsAsGoldAMinuteInEachLanguage) {
  // 999 and 1000 stand on either side of the first comma, 16001 keeps the zeros inside its last
  // group, and -1000 shows that the sign is not counted as a digit.
  const AmountCase cases[] = {
      {0, "0", "1분당 0", "0 a minute"},
      {999, "999", "1분당 999", "999 a minute"},
      {1000, "1,000", "1분당 1,000", "1,000 a minute"},
      {600, "600", "1분당 600", "600 a minute"},
      {16001, "16,001", "1분당 16,001", "16,001 a minute"},
      {280000, "280,000", "1분당 280,000", "280,000 a minute"},
      {3252091, "3,252,091", "1분당 3,252,091", "3,252,091 a minute"},
      {-1000, "-1,000", "1분당 -1,000", "-1,000 a minute"},
      // The most gold the game keeps (adding more saturates there).
      {std::numeric_limits<std::int64_t>::max(), "9,223,372,036,854,775,807", "1분당 9,223,372,036,854,775,807",
       "9,223,372,036,854,775,807 a minute"},
  };
  for (const auto& c : cases) {
    // Asserted, not just expected: if the switch failed, the comparisons after it would run
    // against the wrong language.
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    EXPECT_EQ(AmountText::amount(c.value), c.amount) << c.value;
    EXPECT_EQ(AmountText::perMinute(c.value), c.perMinuteKorean) << c.value;
    ASSERT_TRUE(KesLocal::setLanguage("English"));
    EXPECT_EQ(AmountText::amount(c.value), c.amount) << "the same digits in English: " << c.value;
    EXPECT_EQ(AmountText::perMinute(c.value), c.perMinuteEnglish) << c.value;
  }
}

}  // namespace
