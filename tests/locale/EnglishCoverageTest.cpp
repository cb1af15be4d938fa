/*
 * Requires every Korean text found in the game's sources and assets to have an English entry that
 * keeps its placeholders. koreanTextsOfTheGame walks the folders and hands each file to the
 * scanner function for its type; the coverage test then looks each text up through KesLocal. A
 * second test checks the scanner itself, because a text it overlooked would never reach the
 * coverage test.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "KoreanTextScanner.h"
#include "core/KesLocal.h"

namespace {

namespace fs = std::filesystem;

const fs::path kAssets = STOVANEL_ASSET_DIR;
const fs::path kRepository = fs::path(STOVANEL_ASSET_DIR).parent_path();

std::string readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The "{0}", "{1:n0}" placeholders of a text.
std::vector<std::string> placeholders(const std::string& text) {
  std::vector<std::string> found;
  // Each opening brace is paired with the next closing one: "LV.{0} {1:n0}" gives "{0}" and
  // "{1:n0}". A brace that is never closed adds nothing.
  for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
    std::size_t close = text.find('}', open);
    if (close != std::string::npos) {
      found.push_back(text.substr(open, close - open + 1));
    }
  }
  return found;
}

struct FoundText {
  std::string text;
  fs::path file;
};

std::vector<FoundText> koreanTextsOfTheGame() {
  std::vector<FoundText> found;
  auto add = [&](const fs::path& file, std::vector<std::string> texts) {
    for (std::string& t : texts) {
      found.push_back({std::move(t), file});
    }
  };
  auto walk = [&](const fs::path& root, auto&& visit) {
    std::error_code ec;
    // A folder that does not exist adds no texts; the error_code overload keeps the check from
    // throwing.
    if (!fs::is_directory(root, ec)) {
      return;
    }
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
      if (entry.is_regular_file()) {
        visit(entry.path());
      }
    }
  };
  // The server's answers carry Korean key texts that the game shows, so they count too.
  for (const char* folder : {"src", "server"}) {
    walk(kRepository / folder, [&](const fs::path& file) {
      if (file.extension() == ".cpp" || file.extension() == ".h") {
        add(file, korean_text::fromCpp(readFile(file)));
      }
    });
  }
  for (const char* folder : {"scenes", "Resources", "tables"}) {
    walk(kAssets / folder, [&](const fs::path& file) {
      if (file.extension() == ".json") {
        // With exceptions off, a broken file gives a discarded value. The test fails with the
        // file's name but goes on to the other files, and fromJson finds no texts in such a value.
        nlohmann::json doc = nlohmann::json::parse(readFile(file), nullptr, false);
        EXPECT_FALSE(doc.is_discarded()) << file << " is not JSON";
        add(file, korean_text::fromJson(doc));
      } else if (file.extension() == ".tsv") {
        add(file, korean_text::fromTsv(readFile(file)));
      }
    });
  }
  return found;
}

TEST(EnglishCoverage, EveryKoreanTextOfTheGameHasAnEnglishEntry) {
  // Were Korean still chosen, each lookup would return its own key and every text would be
  // reported as missing.
  ASSERT_TRUE(KesLocal::setLanguage("English"));
  std::vector<FoundText> texts = koreanTextsOfTheGame();
  ASSERT_FALSE(texts.empty()) << "found no Korean texts at all in " << kRepository;
  std::set<std::string> reported;
  for (const FoundText& t : texts) {
    // A text used in several places is checked once and reported with the first file it was found
    // in.
    if (!reported.insert(t.text).second) {
      continue;
    }
    std::string english = KesLocal::get(t.text);
    std::string where = fs::relative(t.file, kRepository).string();
    // KesLocal::get returns the text unchanged when it has no translation, so equality means that
    // the entry is missing.
    if (english == t.text) {
      ADD_FAILURE() << "no English for \"" << t.text << "\" (" << where << "): add it to assets/locale/en.po";
      continue;
    }
    // A number the Korean text shows must show in English too.
    for (const std::string& placeholder : placeholders(t.text)) {
      // The whole placeholder must appear, format included: "{0}" does not stand in for "{0:n0}".
      // Its position is free, since word order differs between the languages.
      EXPECT_NE(english.find(placeholder), std::string::npos)
          << "the English of \"" << t.text << "\" (" << where << ") lost " << placeholder;
    }
  }
  // The language is shared by the whole process, so it is put back for tests that run later.
  KesLocal::setLanguage("Korean");
}

TEST(EnglishCoverage, ScannerFindsTextsAsTheGameUsesThem) {
  const struct {
    const char* code;
    std::vector<std::string> texts;
  } cases[] = {
      {R"c(show(KesLocal::get("골드가 부족합니다."));)c", {"골드가 부족합니다."}},
      {R"c(get("추천 게임 {0}개\n(설치)"))c", {"추천 게임 {0}개\n(설치)"}},
      {"get(\"첫 줄\\n\" /* joined */ \"둘째 줄\")", {"첫 줄\n둘째 줄"}},
      {R"c(// "주석은 아님"
         log("plain"); char q = '"'; show("진짜"))c", {"진짜"}},
      {R"c(int n = 1'000; show(R"x(원시 "문자열")x");)c", {"원시 \"문자열\""}},
      {R"c(/* "여러 줄 주석" */ show("\"따옴표\""))c", {"\"따옴표\""}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(korean_text::fromCpp(c.code), c.texts) << c.code;
  }
  nlohmann::json scene = nlohmann::json::parse(
      R"({"name": "버튼", "objects": [{"behaviours": [{"type": "Label", "text": "확인", "id": 3}]}], "키": "값"})");
  // Only values count, so the key "키" is not in the result. nlohmann::json keeps object keys
  // sorted, which fixes the order of the texts.
  EXPECT_EQ(korean_text::fromJson(scene), (std::vector<std::string>{"버튼", "확인", "값"}));
  EXPECT_EQ(korean_text::fromTsv("mn_Index\tmstr_Title\r\n0\t환영\\n합니다\tWorld_0\n"),
            (std::vector<std::string>{"환영\n합니다"}));
}

}  // namespace
