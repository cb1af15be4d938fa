/*
 * Compares two versions of a saved game field by field and checks the rows a console would show:
 * field, both texts and whether they differ. Documents are written as JSON, read through stored()
 * as the server would read them, compared, and flattened by rowsOf() into Row values that can be
 * matched as a whole list. The cases cover changed fields, a version that cannot be read, and a
 * world named twice.
 */
#include <gtest/gtest.h>

#include "core/KesText.h"
#include "server/console/SavedGameComparison.h"

namespace {

// The reader expects Base64, so the document is encoded first. A bad document fails the test with
// the reader's error, yet the empty result is still returned, since ASSERT cannot be used in a
// function with a return value.
std::optional<SavedGame> stored(const std::string& document) {
  const SavedGameReading reading = SavedGameReading::read(KesText::Base64Encode(document));
  EXPECT_TRUE(reading.game) << document << ": " << reading.error;
  return reading.game;
}

struct Row {
  std::string field, version, newest;
  bool differs;
  bool operator==(const Row&) const = default;
};

std::vector<Row> rowsOf(const std::vector<SavedGameRow>& rows) {
  std::vector<Row> plain;
  for (const SavedGameRow& row : rows) {
    plain.push_back({row.field, row.version, row.newest, row.differs});
  }
  return plain;
}

// GoogleTest finds this by argument lookup and uses it to print rows when a comparison fails.
void PrintTo(const Row& row, std::ostream* out) {
  *out << row.field << " [" << row.version << "] [" << row.newest << "]" << (row.differs ? " differs" : "");
}

// UPGRADE and TUTORIAL carry a count in second place: "1|2|3|1" is two upgrades at 3 and 1. In
// WORLD, after the first number and the count, each record is world, open, photo posted, number of
// objects, then the objects: "0|1|0|2|0|1" is world 0, open, no photo, objects 0 and 1.
const char* const kOlder =
    R"({"GOLD":"1000","TOUCHCOUNT":50,"ARTEFACTCOUNT":3,"BLOCKCOUNT":700,"GOLDTOTAL":5000,)"
    R"("PLAYTIME":3600.0,"UPGRADE":"1|2|3|1","WORLD":"4|2|0|1|0|2|0|1|1|0|0|0","WEAPON":"1|2",)"
    R"("TUTORIAL":"1|3|1|0|0","GOLDUPPERCENT":0.0,"GOLDUPREMAINTIME":0.0,"SUCCESSUPPERCENT":0.0,)"
    R"("SUCCESSUPREMAINTIME":0.0})";
const char* const kNewer =
    R"({"GOLD":"2500","TOUCHCOUNT":50,"ARTEFACTCOUNT":4,"BLOCKCOUNT":700,"GOLDTOTAL":6500,)"
    R"("PLAYTIME":3659.5,"UPGRADE":"1|3|3|2|1","WORLD":"4|3|0|1|0|2|0|1|1|1|0|1|4|3|1|1|0",)"
    R"("WEAPON":"1|2","TUTORIAL":"1|3|1|1|0","GOLDUPPERCENT":50.0,"GOLDUPREMAINTIME":29.5,)"
    R"("SUCCESSUPPERCENT":0.0,"SUCCESSUPREMAINTIME":0.0})";

TEST(SavedGameComparison, ExactlyTheFieldsThatChangedAreMarked) {
  // A dash marks an entry that one version lacks, such as upgrade.2 and world.3. Play times of
  // 3600 and 3659.5 seconds both read 1h 00m and are not marked as different.
  const std::vector<Row> expected = {
      {"gold", "1000", "2500", true},
      {"weapon", "2", "2", false},
      {"upgrade.0", "3", "3", false},
      {"upgrade.1", "1", "2", true},
      {"upgrade.2", "-", "1", true},
      {"world.0", "open; objects completed: 0, 1", "open; objects completed: 0, 1", false},
      {"world.1", "closed; no objects completed", "open; objects completed: 4", true},
      {"world.3", "-", "open; no objects completed; photo posted", true},
      {"taps", "50", "50", false},
      {"objects", "3", "4", true},
      {"blocks", "700", "700", false},
      {"total_gold", "5000", "6500", true},
      {"play_time", "1h 00m", "1h 00m", false},
      {"gold_up_percent", "0", "50", true},
      {"gold_up_seconds", "0", "29.5", true},
      {"success_up_percent", "0", "0", false},
      {"success_up_seconds", "0", "0", false},
      {"tutorials", "seen 0 (of 3)", "seen 0, 1 (of 3)", true},
  };
  EXPECT_EQ(rowsOf(SavedGameComparison::compare(stored(kOlder), stored(kNewer))), expected);
}

TEST(SavedGameComparison, AVersionThatIsNoSavedGameIsMissingInEveryField) {
  const std::vector<SavedGameRow> rows = SavedGameComparison::compare(std::nullopt, stored(kNewer));
  // Twelve fixed fields plus the three upgrades and three worlds of kNewer.
  ASSERT_EQ(rows.size(), 18u);
  for (const SavedGameRow& row : rows) {
    SCOPED_TRACE(row.field);
    EXPECT_EQ(row.version, "-");
    EXPECT_NE(row.newest, "-");
    EXPECT_TRUE(row.differs);
  }

  // Two that are no saved game differ nowhere; only the fields every game has are shown.
  std::vector<std::string> fields;
  for (const SavedGameRow& row : SavedGameComparison::compare(std::nullopt, std::nullopt)) {
    EXPECT_EQ(row.version, "-");
    EXPECT_EQ(row.newest, "-");
    EXPECT_FALSE(row.differs) << row.field;
    fields.push_back(row.field);
  }
  // Upgrades and worlds get rows only from a game that has them, so none appear here.
  const std::vector<std::string> fixed = {
      "gold", "weapon", "taps", "objects", "blocks", "total_gold", "play_time", "gold_up_percent",
      "gold_up_seconds", "success_up_percent", "success_up_seconds", "tutorials"};
  EXPECT_EQ(fields, fixed);
}

// A text naming one world twice is taken as the game takes it: the later record holds.
TEST(SavedGameComparison, WorldsAreShownByNumberAsTheGameKeepsThem) {
  // Three records: world 12 open and empty, world 2 closed, then world 12 again, closed with
  // object 7. The document has no other field and is still read as a game.
  const auto game = stored(R"({"WORLD":"4|3|12|1|0|0|2|0|0|0|12|0|0|1|7"})");
  std::vector<Row> worlds;
  for (const Row& row : rowsOf(SavedGameComparison::compare(game, game))) {
    if (row.field.starts_with("world.")) {
      worlds.push_back(row);
    }
  }
  // World 2 comes before world 12, which is order by number; as text "12" would come first.
  const std::vector<Row> expected = {
      {"world.2", "closed; no objects completed", "closed; no objects completed", false},
      {"world.12", "closed; objects completed: 7", "closed; objects completed: 7", false},
  };
  EXPECT_EQ(worlds, expected);
}

}  // namespace
