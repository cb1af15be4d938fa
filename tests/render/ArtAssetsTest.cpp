// The interface art against the scenes: every picture a scene or template names is drawn
// by the build (at both densities), and every picture drawn is used somewhere.
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace {
namespace fs = std::filesystem;

const fs::path kSources = STOVANEL_ASSET_DIR;
const fs::path kBuilt = STOVANEL_BUILD_ASSET_DIR;

// Walks the parsed JSON depth first and adds to `out`, so one set can gather names from many
// files. The value of a matching key is taken and not searched further. Any other value is
// recursed into, and a plain string, number or empty "picture" ends there because it is neither
// object nor array.
void collect(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (const auto& [key, value] : node.items()) {
      // "picture", and the pictures a behaviour switches a sprite to ("pressedPicture", ...).
      if ((key == "picture" || key.ends_with("Picture")) && value.is_string() && !value.get<std::string>().empty()) {
        out.insert(value.get<std::string>());
      } else if (key == "pictures" && value.is_array()) {
        // Each entry has to be a string: get<std::string>() throws on any other type, which fails
        // the calling test.
        for (const auto& p : value) {
          out.insert(p.get<std::string>());
        }
      } else {
        collect(value, out);
      }
    }
  } else if (node.is_array()) {
    for (const auto& item : node) {
      collect(item, out);
    }
  }
}

// The world backgrounds are named by the world tables' image column.
void collectWorldBackgrounds(std::set<std::string>& out) {
  for (const auto& entry : fs::directory_iterator(kSources / "tables")) {
    if (entry.path().extension() != ".tsv") {
      continue;
    }
    std::ifstream in(entry.path());
    std::string header;
    std::getline(in, header);
    std::vector<std::string> columns;
    std::stringstream heads(header);
    for (std::string c; std::getline(heads, c, '\t');) {
      columns.push_back(c);
    }
    // The column is found by its header, so its position may differ from table to table, and
    // tables without it are skipped.
    const auto column = std::find(columns.begin(), columns.end(), "mstr_WorldImage");
    if (column == columns.end()) {
      continue;
    }
    const auto index = static_cast<std::size_t>(column - columns.begin());
    for (std::string line; std::getline(in, line);) {
      std::vector<std::string> cells;
      std::stringstream row(line);
      for (std::string c; std::getline(row, c, '\t');) {
        cells.push_back(c);
      }
      // A row can have fewer cells than the header, since getline yields no cell after a trailing
      // tab, so the index is checked first. A cell holding "Forest" becomes
      // "UI/Background_Forest.png".
      if (index < cells.size() && !cells[index].empty()) {
        out.insert("UI/Background_" + cells[index] + ".png");
      }
    }
  }
}

std::set<std::string> namedPictures() {
  std::set<std::string> named;
  // Both folders are searched with their subfolders, and a file that is not valid JSON throws out
  // of parse.
  for (const fs::path& folder : {kSources / "scenes", kSources / "Resources"}) {
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
      if (entry.path().extension() == ".json") {
        std::ifstream in(entry.path());
        collect(nlohmann::json::parse(in), named);
      }
    }
  }
  collectWorldBackgrounds(named);
  return named;
}

bool exists(const std::string& picture) {
  // A picture may be kept with the sources or produced by the build; either place counts.
  return fs::is_regular_file(kSources / "Resources" / picture) || fs::is_regular_file(kBuilt / "Resources" / picture);
}

std::string twinOf(const std::string& picture) { return picture.substr(0, picture.rfind('.')) + "@2x.png"; }
}  // namespace

TEST(ArtAssetsTest, EveryPictureAScenesNamesIsDrawnAtBothDensities) {
  const std::set<std::string> named = namedPictures();
  // With no names the loop below would pass without checking a thing.
  ASSERT_FALSE(named.empty());
  for (const std::string& picture : named) {
    EXPECT_TRUE(exists(picture)) << picture << " is named but not drawn";
    EXPECT_TRUE(exists(twinOf(picture))) << picture << " has no high-density twin";
  }
}

TEST(ArtAssetsTest, EveryPictureDrawnIsUsed) {
  const std::set<std::string> named = namedPictures();
  int drawn = 0;
  for (const auto& entry : fs::directory_iterator(kSources / "art")) {
    if (entry.path().extension() != ".svg") {
      continue;
    }
    ++drawn;
    // Maps a drawing to the name scenes use for it: "art/Coin.svg" is looked up as "UI/Coin.png".
    const std::string picture = "UI/" + entry.path().stem().string() + ".png";
    EXPECT_TRUE(named.count(picture) != 0) << picture << " is drawn but no scene uses it";
  }
  // Guards against an art folder without drawings, where the loop would have nothing to check.
  EXPECT_GT(drawn, 0);
}
