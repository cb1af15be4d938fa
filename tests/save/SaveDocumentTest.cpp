/*
 * Checks that the game survives a trip through its save document, a flat JSON object holding plain
 * fields next to '|'-separated texts for the upgrades, worlds, weapon and tutorials. Tests change
 * the game record and the catalogues, then either save, forget the record and load, or feed
 * load_string a handwritten document. The record and the catalogues are separate state: forgetting
 * the record leaves catalogue progress alone, so tests that need it cleared do so themselves.
 * Plain fields fall back to a default when unreadable, while catalogue progress stays as it was.
 */
#include <gtest/gtest.h>

#include "core/KesJson.h"
#include "save/SaveFixture.h"

namespace {

// Pairs with expectEveryField: a field added here needs its check there with the same literal. The
// large values do not fit 32 bits, and fractions such as 0.1f and 1e-7f have no exact binary form,
// so lost width or lost digits show up after loading.
void setEveryField(GameData& g) {
  g.settings().setBGM(false);
  g.settings().setEffect(false);
  g.settings().setHighQuality(false);
  g.setGold(5'000'000'123LL);
  g.setObjectCount(321);
  g.setADCount(17);
  g.setPlayTime(3723.25f);
  g.setTouchCount(99'999'999);
  // Just past the 32-bit range on purpose: cut to 32 bits, this count would come back as 5.
  g.setBlockBreak(4'294'967'296LL + 5);
  g.setGoldTotal(9'000'000'000'000LL);
  g.setRewardTime(-1);
  g.buffs().setGoldUp(150.5f, 0.1f);
  g.buffs().setSuccessUp(33.3f, 12.75f);
  g.history().setEvaluation(true);
  g.history().setEvaluationTime(1800.5f);
  g.settings().setBatterySaveMode(true);
  g.settings().setPushService(false);
  g.history().setSocialLogin(true);
  // The first pair is read back as getScrollView, the second as getOffset. All four numbers
  // differ, so swapped axes or swapped pairs are noticed.
  g.worldMap().setScroll({-123.456f, 0.3f}, {1e-7f, 98765.4f});
  g.worldMap().setZoom(true);
  g.history().setLanguageSorry(true);
}

// Floats are compared with EXPECT_EQ, not with a tolerance, so the document has to carry enough
// digits to restore the very same float.
void expectEveryField(const GameData& g) {
  EXPECT_FALSE(g.settings().isBGM());
  EXPECT_FALSE(g.settings().isEffect());
  EXPECT_FALSE(g.settings().isHighQuality());
  EXPECT_EQ(g.getGold(), 5'000'000'123LL);
  EXPECT_EQ(g.getObjectCount(), 321);
  EXPECT_EQ(g.getADCount(), 17);
  EXPECT_EQ(g.getPlayTime(), 3723.25f);
  EXPECT_EQ(g.getTouchCount(), 99'999'999);
  EXPECT_EQ(g.getBlockBreak(), 4'294'967'296LL + 5);
  EXPECT_EQ(g.getGoldTotal(), 9'000'000'000'000LL);
  EXPECT_EQ(g.getRewardTime(), -1);
  EXPECT_EQ(g.buffs().getGoldUpPercent(), 150.5f);
  EXPECT_EQ(g.buffs().getGoldUpRemainTime(), 0.1f);
  EXPECT_EQ(g.buffs().getSuccessUpPercent(), 33.3f);
  EXPECT_EQ(g.buffs().getSuccessUpRemainTime(), 12.75f);
  EXPECT_TRUE(g.history().isEvaluation());
  EXPECT_EQ(g.history().getEvaluationTime(), 1800.5f);
  EXPECT_TRUE(g.settings().isBatterySaveMode());
  EXPECT_FALSE(g.settings().isPushService());
  EXPECT_TRUE(g.history().isSocialLogin());
  EXPECT_EQ(g.worldMap().getScrollView().x, -123.456f);
  EXPECT_EQ(g.worldMap().getScrollView().y, 0.3f);
  EXPECT_EQ(g.worldMap().getOffset().x, 1e-7f);
  EXPECT_EQ(g.worldMap().getOffset().y, 98765.4f);
  EXPECT_TRUE(g.worldMap().isZoom());
  EXPECT_TRUE(g.history().isLanguageSorry());
}

// A full trip through the preference store: save, wipe both the record and the catalogues, load,
// compare.
TEST_F(SaveTest, EveryFieldAndEveryCatalogueComesBack) {
  setEveryField(game());
  upgrades->setLevel(UPGRADE::CRITICALPOWER, 4);
  weapons->msv_WeaponLevel.set(7);
  worlds->mlst_Worlds[2].mbln_Open = true;
  worlds->mlst_Worlds[2].mbln_SNSPosting = true;
  // Neither sorted nor free of zero, so the check below also proves that order and the value 0 are
  // kept.
  worlds->mlst_Worlds[2].mlst_Completes = {3, 0, 5};
  tutorials->mlst_Tutorials[4].mbln_Complete = true;
  game().save();

  // This forgets only the record. The catalogues are scene components that keep their progress, so
  // the next lines clear them by hand; otherwise the checks would pass even if load restored
  // nothing.
  freshGame();
  upgrades->setLevel(UPGRADE::CRITICALPOWER, 0);
  weapons->msv_WeaponLevel.set(0);
  worlds->mlst_Worlds[2] = WorldItem{};
  tutorials->mlst_Tutorials[4].mbln_Complete = false;
  ASSERT_TRUE(game().load());
  expectEveryField(game());
  EXPECT_EQ(upgrades->getLevel(UPGRADE::CRITICALPOWER), 4);
  EXPECT_EQ(weapons->msv_WeaponLevel.get(), 7);
  EXPECT_TRUE(worlds->mlst_Worlds[2].mbln_Open);
  EXPECT_TRUE(worlds->mlst_Worlds[2].mbln_SNSPosting);
  EXPECT_EQ(worlds->mlst_Worlds[2].mlst_Completes, (std::vector<int>{3, 0, 5}));
  // Asked by name, although it was set through position 4: the enum value and the place in the
  // list must stay in step.
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::FEVER));
}

// Pins the document's outer shape: which keys exist, their order, and whether a value is stored as
// text or as a number. Renaming or retyping a key shows up here first.
TEST_F(SaveTest, TheDocumentHoldsItsKeysInOrderWithTheirJsonTypes) {
  game().setGold(42);
  const Json document = Json::parse(game().save_string());
  std::vector<std::string> keys;
  for (const auto& [key, value] : document.items()) {
    keys.push_back(key);
  }
  // The order is not alphabetical, so a JSON type that sorts its keys would fail the comparison.
  const std::vector<std::string> expected = {
      "GOLD", "BGM", "EFFECT", "HIGHQUALITY", "ADCOUNT", "TOUCHCOUNT", "ARTEFACTCOUNT",
      "BLOCKCOUNT", "GOLDTOTAL", "PLAYTIME", "UPGRADE", "WORLD", "WEAPON", "TUTORIAL",
      "SOCIALLOGIN", "EVALTIME", "EVAL", "WORLDPOS1", "WORLDPOS2", "WORLDPOS3", "WORLDPOS4",
      "WORLDZOOM", "LASTRUNTIME", "BATTERY", "LANGUAGESORRY", "PUSHSERVICE", "GOLDUPPERCENT",
      "GOLDUPREMAINTIME", "SUCCESSUPPERCENT", "SUCCESSUPREMAINTIME"};
  EXPECT_EQ(keys, expected);
  // Gold and the switches are stored as text, the switches as "1" or "0", while the advert count
  // and the play time are real JSON numbers.
  EXPECT_EQ(document["GOLD"], "42");
  EXPECT_EQ(document["BGM"], "1");
  EXPECT_EQ(document["EVAL"], "0");
  EXPECT_TRUE(document["ADCOUNT"].is_number_integer());
  EXPECT_TRUE(document["PLAYTIME"].is_number());
  EXPECT_EQ(document["LASTRUNTIME"], -1);
  // Progress texts start with a format version. The weapon's is version 1 and level 0; the
  // upgrades' is version 1, a count of 13, then one level per group.
  EXPECT_EQ(document["WEAPON"], "1|0");
  EXPECT_EQ(document["UPGRADE"], "1|13|0|0|0|0|0|0|0|0|0|0|0|0|0");
}

// An empty object is still a valid document, so each plain field checked here takes its fallback
// instead of keeping what setEveryField wrote.
TEST_F(SaveTest, MissingKeysTakeTheDocumentDefaults) {
  setEveryField(game());
  upgrades->setLevel(UPGRADE::DOUBLE, 2);
  game().load_string("{}");
  const GameData& g = game();
  // The fallback for a missing key is not the new-game value: a new game saves BGM as "1", yet a
  // document without the key switches it off.
  EXPECT_FALSE(g.settings().isBGM());
  EXPECT_FALSE(g.settings().isEffect());
  EXPECT_TRUE(g.settings().isHighQuality());
  EXPECT_FALSE(g.settings().isPushService());
  EXPECT_EQ(g.getGold(), 0);
  EXPECT_EQ(g.getRewardTime(), -1);
  EXPECT_EQ(g.history().getEvaluationTime(), 3600.0f);
  EXPECT_EQ(g.getTouchCount(), 0);
  EXPECT_EQ(g.worldMap().getOffset().y, 0.0f);
  // A missing progress text leaves its catalogue alone, so the level set above is still 2.
  EXPECT_EQ(upgrades->getLevel(UPGRADE::DOUBLE), 2);
}

TEST_F(SaveTest, ValuesAreReadThroughTheirText) {
  struct Case {
    const char* document;
    std::function<void(const GameData&)> check;
  };
  // A switch is on for any non-zero integer here, "-1" included. "yes" turns high quality on only
  // because unreadable text takes the fallback, which is on. Numbers must be readable as a whole,
  // so "12abc" gives 0 and not 12, and 3000000000, beyond the int maximum of 2147483647, gives 0
  // and is neither clamped nor wrapped.
  const std::vector<Case> cases = {
      {R"({"BGM":"2"})", [](const GameData& g) { EXPECT_TRUE(g.settings().isBGM()); }},
      {R"({"BGM":1})", [](const GameData& g) { EXPECT_TRUE(g.settings().isBGM()); }},
      {R"({"BGM":"-1"})", [](const GameData& g) { EXPECT_TRUE(g.settings().isBGM()); }},
      {R"({"BGM":"0"})", [](const GameData& g) { EXPECT_FALSE(g.settings().isBGM()); }},
      {R"({"HIGHQUALITY":"yes"})", [](const GameData& g) { EXPECT_TRUE(g.settings().isHighQuality()); }},
      {R"({"GOLD":"12abc"})", [](const GameData& g) { EXPECT_EQ(g.getGold(), 0); }},
      {R"({"GOLD":9000000000})", [](const GameData& g) { EXPECT_EQ(g.getGold(), 9'000'000'000LL); }},
      {R"({"ADCOUNT":"7"})", [](const GameData& g) { EXPECT_EQ(g.getADCount(), 7); }},
      {R"({"ADCOUNT":"many"})", [](const GameData& g) { EXPECT_EQ(g.getADCount(), 0); }},
      {R"({"ADCOUNT":1e12})", [](const GameData& g) { EXPECT_EQ(g.getADCount(), 0); }},
      {R"({"TOUCHCOUNT":3000000000})", [](const GameData& g) { EXPECT_EQ(g.getTouchCount(), 0); }},
      {R"({"EVALTIME":"soon"})", [](const GameData& g) { EXPECT_EQ(g.history().getEvaluationTime(), 3600.0f); }},
      {R"({"EVALTIME":"12.5"})", [](const GameData& g) { EXPECT_EQ(g.history().getEvaluationTime(), 12.5f); }},
      {R"({"LASTRUNTIME":""})", [](const GameData& g) { EXPECT_EQ(g.getRewardTime(), -1); }},
      {R"({"LASTRUNTIME":null})", [](const GameData& g) { EXPECT_EQ(g.getRewardTime(), -1); }},
      {R"({"PLAYTIME":[1,2]})", [](const GameData& g) { EXPECT_EQ(g.getPlayTime(), 0.0f); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document);
    // A new record per case, so that no case can pass on a value loaded by an earlier one.
    GameData& g = freshGame();
    g.load_string(c.document);
    c.check(g);
  }
}

TEST_F(SaveTest, CatalogueTextsInTheDocument) {
  upgrades->setLevel(UPGRADE::GOLDUP, 3);
  // The upgrade text promises 0 levels, so level 3 stays. The world text is version 3 with one
  // record: world 0, open, two completes, -1 and 5, of which the negative one is dropped. Weapon
  // version 7 is unknown and changes nothing.
  game().load_string(R"({"UPGRADE":"1|0","WORLD":"3|1|0|1|2|-1|5","WEAPON":"7|3"})");
  EXPECT_EQ(upgrades->getLevel(UPGRADE::GOLDUP), 3);
  EXPECT_EQ(worlds->getItem(0)->mlst_Completes, std::vector<int>{5});
  EXPECT_EQ(weapons->msv_WeaponLevel.get(), 0);
  // Version 5 is unknown, so the completes loaded just before remain.
  game().load_string(R"({"WORLD":"5|1|0|1|1|0"})");
  EXPECT_EQ(worlds->getItem(0)->mlst_Completes, std::vector<int>{5});
  // The same record as version 1 keeps the -1: filtering depends on the version.
  game().load_string(R"({"WORLD":"1|1|0|1|2|-1|5"})");
  EXPECT_EQ(worlds->getItem(0)->mlst_Completes, (std::vector<int>{-1, 5}));
  EXPECT_TRUE(worlds->getItem(0)->mbln_Open);
}

// Text that fails to parse, or parses to something other than an object, is refused as a whole.
// That differs from "{}", which is accepted and resets plain fields. One setEveryField serves the
// whole loop because nothing may change.
TEST_F(SaveTest, TextsThatAreNoDocumentChangeNothing) {
  setEveryField(game());
  for (const char* text : {"", "not json", "[1,2,3]", "\"text\"", "{\"GOLD\":", "42"}) {
    SCOPED_TRACE(text);
    game().load_string(text);
    expectEveryField(game());
  }
}

// The reset of the developer buttons: back to the state at start, but what is kept
// outside the document stays.
TEST_F(SaveTest, ResetAfterPlayBringsBackTheStartingState) {
  // Has to run before any play, since the text read on the next line is what the reset is measured
  // against.
  game().make_Default();
  const std::string atStart = game().getDefaultString();
  game().addGold(123456);
  for (int i = 0; i < 500; ++i) {
    game().addTouchCount();
    game().addBlockBreak();
  }
  game().addPlayTime(3600.0f);
  weapons->addLevel();
  upgrades->getGroup(UPGRADE::GOLDUP)->addLevel();
  worlds->getItem(2)->mbln_Open = true;
  worlds->getItem(0)->mlst_Completes = {0, 1};
  tutorials->mlst_Tutorials[0].mbln_Complete = true;
  // The chosen world and the debug flag are not in the document, so the reset must leave them
  // alone, as checked further down.
  game().worldMap().setWorkWorldItem(worlds->getItem(2));
  game().flags().setDebug(true);

  game().restore_Default();
  game().save();
  EXPECT_EQ(game().save_string(), atStart);
  EXPECT_EQ(game().getGold(), 0);
  EXPECT_EQ(weapons->msv_WeaponLevel.get(), 0);
  EXPECT_EQ(upgrades->getLevel(UPGRADE::GOLDUP), 0);
  EXPECT_FALSE(worlds->getItem(2)->mbln_Open);
  EXPECT_TRUE(worlds->getItem(0)->mlst_Completes.empty());
  EXPECT_FALSE(tutorials->isComplete(TUTORIAL::WELCOME));
  EXPECT_EQ(game().worldMap().getWorkWorldItem(), worlds->getItem(2));
  EXPECT_TRUE(game().flags().isDebug());
  // Forgets the record and loads again, which shows that the reset state reached the store and not
  // just memory.
  freshGame();
  ASSERT_TRUE(game().load());
  EXPECT_EQ(game().save_string(), atStart);
}

}  // namespace
