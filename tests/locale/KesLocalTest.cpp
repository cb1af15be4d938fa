/*
 * Tests how KesLocal chooses a language, loads its catalog and looks texts up. The language and
 * the catalog folders are shared state that outlives a test, so the fixture sets them before each
 * case and puts them back after it. Cases about start-up change the locale variables of the
 * process, and the damaged-catalog case builds its own folders on disk.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/KesFormat.h"
#include "core/KesLocal.h"

namespace {

const std::filesystem::path kBuiltCatalogs = std::filesystem::path(STOVANEL_BUILD_ASSET_DIR) / "locale";

// Every case starts in Korean with the built catalogs and a neutral system locale.
class KesLocalTest : public ::testing::Test {
 protected:
  void SetUp() override {
    KesLocal::setCatalogFolders({kBuiltCatalogs});
    // The locale of the machine running the tests would otherwise decide the start-up case.
    // Clearing the variables here also undoes what an earlier case set.
    for (const char* v : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      unsetenv(v);
    }
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
  }
  void TearDown() override {
    KesLocal::setCatalogFolders({kBuiltCatalogs});
    KesLocal::setLanguage("Korean");
  }
};

TEST_F(KesLocalTest, KoreanShowsTextsAsWritten) {
  EXPECT_EQ(KesLocal::getLanguage(), "Korean");
  EXPECT_EQ(KesLocal::get("골드가 부족합니다."), "골드가 부족합니다.");
  EXPECT_EQ(KesLocal::get("추천 게임 {0}개 설치시 오픈\n({1}회 설치 완료)"),
            "추천 게임 {0}개 설치시 오픈\n({1}회 설치 완료)");
  EXPECT_EQ(KesLocal::get(""), "");
}

TEST_F(KesLocalTest, EnglishFindsTextsUnderTheirJoinedKey) {
  ASSERT_TRUE(KesLocal::setLanguage("English"));
  EXPECT_EQ(KesLocal::getLanguage(), "English");
  EXPECT_EQ(KesLocal::get("골드가 부족합니다."), "Not enough gold.");
  // Written over two lines in the game, kept under one line in the catalog.
  EXPECT_EQ(KesLocal::get("추천 게임 {0}개 설치시 오픈\n({1}회 설치 완료)"),
            "Opens when {0} recommended games are installed\n({1} installed)");
  EXPECT_EQ(KesLocal::get("복구가 완료 되었습니다.\n\n확인 버튼을 누르면 초기화면으로 이동합니다."),
            "Restore complete.\n\nPress OK to return to the title screen.");
  // The lookup comes first and the number is filled in afterwards, so the catalog entry keeps its
  // placeholder and can move it within the sentence.
  EXPECT_EQ(KesFormat::format(KesLocal::get("골드 복구를 완료 하였습니다.{0:n0}골드"), std::int64_t{1234567}),
            "Gold recovered: 1,234,567 gold");
}

// The newline is left out only for the lookup; a text that is not found must come back as it was
// given, not as its joined key.
TEST_F(KesLocalTest, UntranslatedTextComesBackUnchangedWithItsNewlines) {
  ASSERT_TRUE(KesLocal::setLanguage("English"));
  EXPECT_EQ(KesLocal::get("없는 문장\n두 번째 줄"), "없는 문장\n두 번째 줄");
  EXPECT_EQ(KesLocal::get("Plain English"), "Plain English");
}

TEST_F(KesLocalTest, LanguagesAreKnownByNameOrLocaleCode) {
  const struct {
    const char* given;
    std::optional<const char*> chosen;
  } cases[] = {
      {"English", "English"}, {"english", "English"},    {"en", "English"},
      {"en_US.UTF-8", "English"}, {"en-GB", "English"},  {"ko_KR.UTF-8", "Korean"},
      {"Korean", "Korean"},   {"Klingon", std::nullopt}, {"", std::nullopt},
  };
  for (const auto& c : cases) {
    // Starting each row in Korean makes a switch to English visible and shows that a rejected name
    // leaves the language alone. For the rows that choose Korean, only the return value tells
    // success from failure.
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    EXPECT_EQ(KesLocal::setLanguage(c.given), c.chosen.has_value()) << c.given;
    EXPECT_EQ(KesLocal::getLanguage(), c.chosen.value_or("Korean")) << c.given;
  }
}

TEST_F(KesLocalTest, StartUpPrefersSettingThenSystemLocaleThenKorean) {
  EXPECT_EQ(KesLocal::chooseLanguage(std::nullopt), "Korean");

  setenv("LANG", "en_US.UTF-8", 1);
  EXPECT_EQ(KesLocal::systemLocale(), "en");
  EXPECT_EQ(KesLocal::chooseLanguage(std::nullopt), "English");
  EXPECT_EQ(KesLocal::chooseLanguage("Korean"), "Korean");
  // An unknown setting falls through to the system's locale.
  EXPECT_EQ(KesLocal::chooseLanguage("Klingon"), "English");

  // LC_ALL outranks LANG, which still says en_US here. The C locale names no language, so there is
  // no system locale and the choice falls to Korean, while an explicit setting still wins.
  setenv("LC_ALL", "C.UTF-8", 1);
  EXPECT_EQ(KesLocal::systemLocale(), std::nullopt);
  EXPECT_EQ(KesLocal::chooseLanguage(std::nullopt), "Korean");
  EXPECT_EQ(KesLocal::chooseLanguage("en"), "English");

  // A system language the game has no catalog for starts in Korean.
  setenv("LC_ALL", "fr_FR.UTF-8", 1);
  EXPECT_EQ(KesLocal::chooseLanguage(std::nullopt), "Korean");
}

TEST_F(KesLocalTest, MissingOrDamagedCatalogKeepsTheCurrentLanguage) {
  std::filesystem::path folder = std::filesystem::temp_directory_path() / "stovanel_locale_damaged";
  std::filesystem::create_directories(folder / "en" / "LC_MESSAGES");
  // Catalogs lie under <folder>/<language>/LC_MESSAGES. This file exists but does not hold a
  // catalog, unlike the folder that is absent altogether further down.
  std::ofstream(folder / "en" / "LC_MESSAGES" / "stovanel.mo", std::ios::binary) << "not a catalog at all";

  KesLocal::setCatalogFolders({folder});
  // A failed switch must change nothing: both the language and the lookups stay Korean.
  EXPECT_FALSE(KesLocal::setLanguage("English"));
  EXPECT_EQ(KesLocal::getLanguage(), "Korean");
  EXPECT_EQ(KesLocal::get("골드가 부족합니다."), "골드가 부족합니다.");

  KesLocal::setCatalogFolders({folder / "nowhere"});
  EXPECT_FALSE(KesLocal::setLanguage("English"));
  EXPECT_EQ(KesLocal::getLanguage(), "Korean");

  // Korean, the source, stays usable whatever its catalog.
  std::filesystem::create_directories(folder / "ko" / "LC_MESSAGES");
  std::ofstream(folder / "ko" / "LC_MESSAGES" / "stovanel.mo", std::ios::binary) << "damaged";
  KesLocal::setCatalogFolders({folder});
  EXPECT_TRUE(KesLocal::setLanguage("Korean"));
  EXPECT_EQ(KesLocal::get("골드가 부족합니다."), "골드가 부족합니다.");

  // The first folder holding a good catalog serves.
  KesLocal::setCatalogFolders({folder / "nowhere", kBuiltCatalogs});
  EXPECT_TRUE(KesLocal::setLanguage("English"));
  EXPECT_EQ(KesLocal::get("골드가 부족합니다."), "Not enough gold.");
  // The checks above are all EXPECT, so this line is reached and the folder removed even when one
  // of them fails.
  std::filesystem::remove_all(folder);
}

}  // namespace
