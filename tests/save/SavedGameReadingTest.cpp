/*
 * Checks the reader that turns a stored backup, the Base64 form of a save document, into a
 * SavedGame without touching the running game. The first test backs up a live game and compares
 * the reading with the record and catalogues; others feed handwritten documents and check errors
 * and absent fields. The DamagedProgress tests give the same progress text to the reader and to
 * the game's own load, so the two parsers cannot drift apart. A change to how one of them treats a
 * damaged text has to be made in the other as well.
 */
#include <gtest/gtest.h>

#include "core/KesJson.h"
#include "core/SavedGame.h"
#include "save/SaveFixture.h"

namespace {

using ProgressText::WorldRecord;

// The game's own backup of its present state, as the server keeps it.
std::string backup(GameData& game) { return KesText::Base64Encode(game.save_string()); }

// Goes through the game's own writer, so a key or format changed in the save but not in the reader
// fails here.
TEST_F(SaveTest, ABackupOfTheGameReadsAsTheGameHoldsIt) {
  game().setGold(5'000'000'123LL);
  game().setGoldTotal(9'000'000'000'000LL);
  game().setTouchCount(4567);
  game().setObjectCount(12);
  game().setBlockBreak(4'294'967'296LL + 5);
  game().setPlayTime(7385.5f);
  game().buffs().setGoldUp(150.5f, 0.1f);
  game().buffs().setSuccessUp(33.3f, 12.75f);
  upgrades->setLevel(UPGRADE::CRITICALPOWER, 4);
  upgrades->setLevel(UPGRADE::GOLDUP, 2);
  weapons->msv_WeaponLevel.set(7);
  worlds->mlst_Worlds[2].mbln_Open = true;
  worlds->mlst_Worlds[2].mbln_SNSPosting = true;
  worlds->mlst_Worlds[2].mlst_Completes = {3, 0, 5};
  tutorials->mlst_Tutorials[4].mbln_Complete = true;

  const SavedGameReading reading = SavedGameReading::read(backup(game()));
  // The reading holds either a game or the reason for having none. The assertion must come before
  // the dereference below, and it prints that reason.
  ASSERT_TRUE(reading.game) << reading.error;
  EXPECT_EQ(reading.error, "");
  const SavedGame& saved = *reading.game;
  EXPECT_EQ(saved.gold, 5'000'000'123LL);
  EXPECT_EQ(saved.goldTotal, 9'000'000'000'000LL);
  EXPECT_EQ(saved.touchCount, 4567);
  EXPECT_EQ(saved.artefactCount, 12);
  EXPECT_EQ(saved.blockCount, 4'294'967'296LL + 5);
  EXPECT_EQ(saved.playTime, 7385.5f);
  EXPECT_EQ(saved.goldUpPercent, 150.5f);
  EXPECT_EQ(saved.goldUpRemainTime, 0.1f);
  EXPECT_EQ(saved.successUpPercent, 33.3f);
  EXPECT_EQ(saved.successUpRemainTime, 12.75f);
  EXPECT_EQ(saved.weaponLevel, 7);

  // Levels are compared in catalogue order; the check after the loop then confirms that an UPGRADE
  // value works as an index into the list that was read.
  std::vector<int> levels;
  for (const UpgradeGroup& group : upgrades->mlst_Upgrades) {
    levels.push_back(group.getLevel());
  }
  EXPECT_EQ(saved.upgradeLevels, levels);
  EXPECT_EQ(saved.upgradeLevels.at(static_cast<std::size_t>(UPGRADE::CRITICALPOWER)), 4);

  // Asserted, not just expected: the loop below uses one index for both lists.
  ASSERT_EQ(saved.worlds.size(), worlds->mlst_Worlds.size());
  for (std::size_t i = 0; i < saved.worlds.size(); ++i) {
    const WorldItem& world = worlds->mlst_Worlds[i];
    EXPECT_EQ(saved.worlds[i], (WorldRecord{world.mn_Index, world.mbln_Open, world.mbln_SNSPosting,
                                            world.mlst_Completes}))
        << "world " << i;
  }
  // Spelled out as literals, so the loop above cannot pass merely because the catalogue lost the
  // same data as the reading.
  EXPECT_EQ(saved.worlds[2], (WorldRecord{2, true, true, {3, 0, 5}}));

  ASSERT_EQ(saved.tutorials.size(), tutorials->mlst_Tutorials.size());
  for (std::size_t i = 0; i < saved.tutorials.size(); ++i) {
    EXPECT_EQ(saved.tutorials[i], tutorials->mlst_Tutorials[i].mbln_Complete) << "tutorial " << i;
  }
}

TEST(SavedGameReading, TextsThatAreNoSavedGameSayWhy) {
  // The Base64 step is judged first. "!!!!" has a valid length but characters outside the
  // alphabet. Text that does decode must then hold a JSON object, so a cut-off object, an array, a
  // string and a bare number share one message.
  const std::pair<std::string, std::string> cases[] = {
      {"not a game", "not Base64"},
      {"!!!!", "not Base64"},
      {"", "not a JSON object"},
      {KesText::Base64Encode("{\"GOLD\":"), "not a JSON object"},
      {KesText::Base64Encode("[1,2]"), "not a JSON object"},
      {KesText::Base64Encode("\"GOLD\""), "not a JSON object"},
      {KesText::Base64Encode("12"), "not a JSON object"},
  };
  for (const auto& [stored, error] : cases) {
    SCOPED_TRACE(stored);
    const SavedGameReading reading = SavedGameReading::read(stored);
    EXPECT_FALSE(reading.game);
    EXPECT_EQ(reading.error, error);
  }
}

// Fields kept as text or as numbers read alike; a field missing or holding no number
// is none, as the summary and the console show it, not the game's default.
TEST(SavedGameReading, PlainFieldsAreReadThroughTheirText) {
  // Uses EXPECT and value_or because a gtest ASSERT cannot be used in a function that returns a
  // value; a refused document then yields an empty SavedGame and not a dereferenced empty
  // optional.
  const auto read = [](const char* document) {
    const SavedGameReading reading = SavedGameReading::read(KesText::Base64Encode(document));
    EXPECT_TRUE(reading.game) << document;
    return reading.game.value_or(SavedGame{});
  };
  EXPECT_EQ(read(R"({"GOLD":"123"})").gold, 123);
  EXPECT_EQ(read(R"({"GOLD":123})").gold, 123);
  // The game's own load turns such text into 0 gold; the reader reports no value, so a damaged
  // field can be told from a real zero.
  EXPECT_EQ(read(R"({"GOLD":"12x"})").gold, std::nullopt);
  EXPECT_EQ(read(R"({"GOLD":true})").gold, std::nullopt);
  // Past the int range, hence no value, although the same digits would fit the 64-bit gold field.
  EXPECT_EQ(read(R"({"TOUCHCOUNT":3000000000})").touchCount, std::nullopt);
  EXPECT_EQ(read(R"({"PLAYTIME":"61.5"})").playTime, 61.5f);
  // An object without keys counts as a saved game: numbers are absent and lists are empty, with no
  // error.
  const SavedGame empty = read("{}");
  EXPECT_EQ(empty.gold, std::nullopt);
  EXPECT_EQ(empty.weaponLevel, std::nullopt);
  EXPECT_TRUE(empty.upgradeLevels.empty());
  EXPECT_TRUE(empty.worlds.empty());
  EXPECT_TRUE(empty.tutorials.empty());
}

// What the reader makes of each progress text is what the catalogues take from it:
// older world versions, texts cut short or garbled, records of worlds the catalogue
// does not hold.
class DamagedProgress : public SaveTest {
 protected:
  // The catalogues as a new player has them, then the document loaded into the game.
  void loadIntoGame(const std::string& document) {
    // Loading leaves a catalogue untouched when its text is missing or refused, so without this
    // clearing the progress of an earlier case would show up in the next one.
    for (UpgradeGroup& group : upgrades->mlst_Upgrades) {
      group.setLevel(0);
    }
    weapons->msv_WeaponLevel.set(0);
    for (WorldItem& world : worlds->mlst_Worlds) {
      world.mbln_Open = false;
      world.mbln_SNSPosting = false;
      world.mlst_Completes.clear();
    }
    for (TutorialItem& item : tutorials->mlst_Tutorials) {
      item.mbln_Complete = false;
    }
    game().load_string(document);
  }
  // The worlds that stay open whatever a save says (packs and free worlds).
  std::vector<bool> alwaysOpen() {
    // Version 4 with zero records opens nothing by itself, so whatever is open afterwards is open
    // by the catalogue's own rule. This clears and reloads the catalogues, so progress set earlier
    // is lost.
    loadIntoGame(R"({"WORLD":"4|0"})");
    std::vector<bool> open;
    for (const WorldItem& world : worlds->mlst_Worlds) {
      open.push_back(world.mbln_Open);
    }
    return open;
  }
  // Builds a document with a single key. Going through Json leaves any escaping of the text to the
  // library.
  static std::string document(const char* key, const char* text) {
    Json json = Json::object();
    json[key] = text;
    return json.dump();
  }
  // Reads a plain document by encoding it first, as SavedGameReading::read expects Base64. A
  // refusal is reported and yields an empty SavedGame.
  static SavedGame read(const std::string& document) {
    const SavedGameReading reading = SavedGameReading::read(KesText::Base64Encode(document));
    EXPECT_TRUE(reading.game) << document;
    return reading.game.value_or(SavedGame{});
  }
};

TEST_F(DamagedProgress, WorldTextsReadAsTheCatalogueTakesThem) {
  // The records the reader should report, in text order. The photo flag is nullopt for versions 1
  // to 3, whose records do not carry it.
  struct Case {
    const char* text;
    std::vector<WorldRecord> records;
  };
  // Each text is version, record count, records. A version 1 record is index, open, number of
  // completes, completes: "0|1|3|5|5|-1" is world 0, open, with 5, 5 and -1. Version 2 has an
  // extra text after the open flag, and version 4 has the photo flag there. Version 1 keeps
  // repeats and negatives; the version 2 case drops a repeat and the version 3 case a negative.
  // The count is only an upper limit: reading stops at the first incomplete record, and text after
  // the last promised record is ignored.
  const std::vector<Case> cases = {
      {"1|2|0|1|3|5|5|-1|2|0|0", {{0, true, std::nullopt, {5, 5, -1}}, {2, false, std::nullopt, {}}}},
      {"2|1|3|1|note|2|4|4", {{3, true, std::nullopt, {4}}}},
      {"3|1|1|1|2|7|-2", {{1, true, std::nullopt, {7}}}},
      {"4|2|2|1|1|1|6|0|0|0|0", {{2, true, true, {6}}, {0, false, false, {}}}},
      {"4|1|1|1|0|2|3|4|trailing|junk", {{1, true, false, {3, 4}}}},
      // Cut short inside the second record: the first stands.
      {"4|2|0|1|0|0|1|1|1|3|5", {{0, true, false, {}}}},
      // More records promised than held, a count of every int.
      {"4|5|0|1|0|0", {{0, true, false, {}}}},
      {"4|2147483647|1|1|0|1|8", {{1, true, false, {8}}}},
      // A world the catalogue does not hold, then a known one.
      {"4|2|999|1|1|1|0|1|1|0|1|2", {{999, true, true, {0}}, {1, true, false, {2}}}},
      // Garbled: the record ends at what is not a number.
      {"4|2|0|1|0|1|x|1|1|0|0", {}},
      {"4|x|0|1|0|0", {}},
      {"3|1|0|1|-1", {}},
      {"2|1|0|1", {}},
  };
  const std::vector<bool> open = alwaysOpen();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const std::string doc = document("WORLD", c.text);
    EXPECT_EQ(read(doc).worlds, c.records);
    loadIntoGame(doc);
    for (std::size_t i = 0; i < worlds->mlst_Worlds.size(); ++i) {
      // Starts as a closed, untouched world, which is right for a world no record names. The
      // record for world 999 matches no index, so the reader reports it while the catalogue
      // ignores it.
      WorldRecord expected{static_cast<int>(i), false, false, {}};
      for (const WorldRecord& record : c.records) {
        if (record.index == expected.index) {
          // A version without the photo flag counts as not posted in the game, while the reader
          // keeps it as unknown.
          expected = {record.index, record.open, record.photoPosted.value_or(false), record.completes};
        }
      }
      const WorldItem& world = worlds->mlst_Worlds[i];
      // A world open by the catalogue's own rule stays open even when its record says closed or is
      // absent.
      EXPECT_EQ(world.mbln_Open, expected.open || open[i]) << "world " << i;
      EXPECT_EQ(world.mbln_SNSPosting, *expected.photoPosted) << "world " << i;
      EXPECT_EQ(world.mlst_Completes, expected.completes) << "world " << i;
    }
  }
}

TEST_F(DamagedProgress, TextsNoVersionOfTheGameWroteChangeNothing) {
  // The texts starting with 0, 5 and x carry a well-formed version 4 record, so only the version
  // can be the reason they are refused.
  for (const char* text : {"", "0|1|0|1|0|0", "5|1|0|1|0|0", "x|1|0|1|0|0", "|", "4"}) {
    SCOPED_TRACE(text);
    const SavedGame saved = read(document("WORLD", text));
    EXPECT_TRUE(saved.worlds.empty());
  }
  for (const char* text : {"", "2|7", "x|7", "1", "1|x", "1|7.5"}) {
    SCOPED_TRACE(text);
    EXPECT_EQ(read(document("WEAPON", text)).weaponLevel, std::nullopt);
    // 3 appears in none of the texts, so finding it afterwards means the load left the level
    // alone, neither reading one nor resetting it to 0.
    weapons->msv_WeaponLevel.set(3);
    game().load_string(document("WEAPON", text));
    EXPECT_EQ(weapons->msv_WeaponLevel.get(), 3);
  }
}

TEST_F(DamagedProgress, ListTextsReadAsTheCataloguesTakeThem) {
  struct Case {
    const char* key;
    const char* text;
    std::vector<int> values;
  };
  // A list text is version, count, values. Unlike a world record, which is dropped whole, a list
  // keeps the values before the break: "1|3|4|x|1" gives 4 and never reaches the last 1. A
  // negative count or an unknown version gives nothing. For tutorials only 1 means complete, so a
  // 2 reads as not complete.
  const std::vector<Case> cases = {
      {"UPGRADE", "1|3|4|2|1", {4, 2, 1}},
      {"UPGRADE", "1|3|4|2", {4, 2}},
      {"UPGRADE", "1|3|4|x|1", {4}},
      {"UPGRADE", "1|-1|4", {}},
      {"UPGRADE", "2|1|4", {}},
      {"UPGRADE", "1", {}},
      {"TUTORIAL", "1|3|1|0|1", {1, 0, 1}},
      {"TUTORIAL", "1|3|1|2", {1, 0}},
      {"TUTORIAL", "1|2|1|yes", {1}},
      {"TUTORIAL", "9|2|1|1", {}},
      {"WEAPON", "1|2", {2}},
      {"WEAPON", "1|2|trailing", {2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.key) + " " + c.text);
    const std::string doc = document(c.key, c.text);
    const SavedGame saved = read(doc);
    loadIntoGame(doc);
    // Compared as string_view because == on two const char* would compare addresses, not
    // characters.
    if (std::string_view(c.key) == "UPGRADE") {
      EXPECT_EQ(saved.upgradeLevels, c.values);
      for (std::size_t i = 0; i < upgrades->mlst_Upgrades.size(); ++i) {
        // Entries beyond the values read stay at the 0 that loadIntoGame gave them.
        EXPECT_EQ(upgrades->mlst_Upgrades[i].getLevel(), i < c.values.size() ? c.values[i] : 0) << i;
      }
    } else if (std::string_view(c.key) == "TUTORIAL") {
      EXPECT_EQ(saved.tutorials, std::vector<bool>(c.values.begin(), c.values.end()));
      for (std::size_t i = 0; i < tutorials->mlst_Tutorials.size(); ++i) {
        EXPECT_EQ(tutorials->mlst_Tutorials[i].mbln_Complete, i < c.values.size() && c.values[i] == 1) << i;
      }
    } else {
      EXPECT_EQ(saved.weaponLevel, c.values.at(0));
      EXPECT_EQ(weapons->msv_WeaponLevel.get(), c.values.at(0));
    }
  }
}

}  // namespace
