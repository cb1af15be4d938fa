/*
 * Follows the world catalogue from table bytes to play: reading worlds and packs, prices, opening,
 * income and save texts. Tables are built in memory, written to the test's assets and read by a
 * WorldManager as it is made; the tests then change its items directly or feed it save text. Gold
 * and advert counts are kept by GameData, so the effects of income and of opening a world are
 * checked there. One WorldManager lives at a time, so a test that needs a fresh one destroys the
 * old one first.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogFixture.h"
#include "catalog/TableBytes.h"
#include "core/DataLoader.h"
#include "core/GameData.h"
#include "core/KesSave.h"
#include "platform/Time.h"

namespace {

constexpr int GOLD = 0, OPEN = 1, TOC = 2, AD = 3;

class WorldsTest : public CatalogTest {
 protected:
  // A catalogue of `count` closed gold worlds of 20 objects and the given packs.
  WorldManager* makeWorlds(int count, const std::vector<std::pair<int, int>>& packs = {}) {
    TableBytes worlds;
    worlds.i32(count);
    for (int i = 0; i < count; ++i) {
      // The two prices differ, so a test can tell which platform's text was read. Reward and
      // success keep worldRecord's defaults, \"600\" and \"0\".
      worldRecord(worlds, i, 20, 0, GOLD, "1000", GOLD, "2000");
    }
    TableBytes packTable;
    packTable.i32(static_cast<int>(packs.size()));
    for (std::size_t i = 0; i < packs.size(); ++i) {
      // A pack holds its index, a name, the first and last world it opens, and two texts left
      // empty.
      packTable.i32(static_cast<int>(i)).text("팩").i32(packs[i].first).i32(packs[i].second).text("").text("");
    }
    // Both tables must be in place before the manager is made, under the names chosen for Korean
    // on Android, which the fixture has set.
    assets.write("Resources/Datas/block_world", worlds.storedText());
    assets.write("Resources/Datas/block_open_aos", packTable.storedText());
    return make<WorldManager>();
  }
  // Fills the list with 0 up to mn_GoodsMax - 1, so a world of 20 objects gets 20 entries. The
  // open flag is left alone; the manager learns of the change through clearRewardRefresh.
  static void complete(WorldItem& world) {
    world.mlst_Completes.clear();
    for (int i = 0; i < world.mn_GoodsMax; ++i) {
      world.mlst_Completes.push_back(i);
    }
  }
};

TEST_F(WorldsTest, PriceIsParsedOnlyForPricedKindsFromTheRunningPlatformsText) {
  struct Case {
    RuntimePlatform platform;
    int kind;
    int kindIOS;
    std::int64_t price;
  };
  // The first kind decides whether a price is parsed, on iPhone too: OPEN with GOLD as the iOS
  // kind gives 0, not 2500. The platform only chooses between the two price texts.
  const std::vector<Case> cases = {
      {RuntimePlatform::Android, GOLD, GOLD, 1500},
      {RuntimePlatform::Android, TOC, GOLD, 1500},
      {RuntimePlatform::Android, AD, AD, 1500},
      {RuntimePlatform::LinuxEditor, GOLD, GOLD, 1500},
      {RuntimePlatform::IPhonePlayer, GOLD, GOLD, 2500},
      {RuntimePlatform::IPhonePlayer, TOC, GOLD, 2500},
      {RuntimePlatform::Android, OPEN, GOLD, 0},
      {RuntimePlatform::IPhonePlayer, OPEN, GOLD, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " platform " << int(c.platform));
    Device::setPlatform(c.platform);
    TableBytes table;
    worldRecord(table.i32(1), 0, 6, 0, c.kind, "1500", c.kindIOS, "2500");
    DataLoader loader;
    loader.openBytes(table.stored(), "worlds");
    std::vector<WorldItem> worlds;
    WorldManager::readWorlds(loader, worlds);
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0].msv_Price.get(), c.price);
  }
}

TEST_F(WorldsTest, BrokenWorldTableKeepsTheRecordsReadBeforeTheFault) {
  TableBytes table;
  table.i32(3);
  worldRecord(table, 0, 6, 1, OPEN, "0", OPEN, "0");
  worldRecord(table, 1, 7, 0, GOLD, "12,000", GOLD, "12000");  // not a number
  // This record is sound but is not kept either: reading ends at the fault and does not skip over
  // it.
  worldRecord(table, 2, 8, 0, GOLD, "1", GOLD, "1");
  TableBytes cut;
  cut.i32(2);
  worldRecord(cut, 0, 6, 1, OPEN, "0", OPEN, "0");
  worldRecord(cut, 1, 7, 0, GOLD, "500", GOLD, "500");
  // Cutting three bytes takes the last record's final \"0\" and two of the four length bytes
  // before it, so that record cannot be read whole and only world 0 remains.
  for (const auto& bytes : {table.stored(), cut.truncated(3)}) {
    DataLoader loader;
    loader.openBytes(bytes, "worlds");
    std::vector<WorldItem> worlds;
    WorldManager::readWorlds(loader, worlds);
    ASSERT_EQ(worlds.size(), 1u);
    EXPECT_EQ(worlds[0].mn_GoodsMax, 6);
  }
}

TEST_F(WorldsTest, PacksOpenTheirWorldsAlsoAfterASaveThatClosedThem) {
  // The first pack covers worlds 8 to 11, both ends included. The second, 14 to 20, lies wholly
  // beyond the twelve worlds and must do no harm.
  WorldManager* worlds = makeWorlds(12, {{8, 11}, {14, 20}});
  for (int i = 0; i < 12; ++i) {
    EXPECT_EQ(worlds->getItem(i)->mbln_Open, i >= 8) << i;
  }
  KesSave closedAll = KesSave::makeInstance();
  // Version 4, then the number of records; each record is the world's index, open flag, photo flag
  // and number of completed objects, here none.
  closedAll.add(4);
  closedAll.add(12);
  for (int i = 0; i < 12; ++i) {
    for (int v : {i, 0, 0, 0}) {
      closedAll.add(v);
    }
  }
  worlds->setSaveString(closedAll.getData());
  // The save closes all twelve, so the four open worlds can only come from the pack being applied
  // again after loading.
  EXPECT_EQ(worlds->getOpenWorldCount(), 4);
  EXPECT_TRUE(worlds->getItem(8)->mbln_Open);
  EXPECT_TRUE(worlds->getItem(11)->mbln_Open);
  EXPECT_FALSE(worlds->getItem(7)->mbln_Open);
}

TEST_F(WorldsTest, CompletedWorldsPayTheirIncomeOnRealTimeInWholeGold) {
  WorldManager* worlds = makeWorlds(3);
  worlds->mlst_Worlds[0].mn_ClearReward = 600;
  worlds->mlst_Worlds[1].mn_ClearReward = 120;
  worlds->mlst_Worlds[2].mn_ClearReward = 100000;  // not completed: pays nothing
  worlds->mlst_Worlds[0].mf_ClearRewardSuccess = 2.5f;
  worlds->mlst_Worlds[1].mf_ClearRewardSuccess = 1.0f;
  complete(worlds->mlst_Worlds[0]);
  complete(worlds->mlst_Worlds[1]);
  // The items were changed directly, so the manager has to add up rewards and percentages again
  // before it pays: 600 + 120 gold a minute and 2.5 + 1.0 percent.
  worlds->clearRewardRefresh();
  EXPECT_FLOAT_EQ(worlds->getClearRewardPercent(), 3.5f);
  // A game speed-up must not speed up the income.
  Time::setTimeScale(20.0f);
  frames(3610);  // one real minute and a little
  Time::setTimeScale(1.0f);
  // 720 gold a minute is 12 a second, paid for 60 seconds. Had the income followed the time scale,
  // about twenty times as much would have come in.
  EXPECT_EQ(GameData::getInstance()->getGold(), 720);
  EXPECT_EQ(GameData::getInstance()->getGoldTotal(), 720);
}

TEST_F(WorldsTest, ExactlyOneSecondWaitsForTheNextFrame) {
  WorldManager* worlds = makeWorlds(1);
  worlds->mlst_Worlds[0].mn_ClearReward = 600;
  complete(worlds->mlst_Worlds[0]);
  worlds->clearRewardRefresh();
  // A payment needs more than one second gathered. Exactly 1.0 pays nothing but is remembered, so
  // the next 0.01 releases 600 / 60 = 10 gold.
  worlds->payClearReward(1.0f);
  EXPECT_EQ(GameData::getInstance()->getGold(), 0);
  worlds->payClearReward(0.01f);
  EXPECT_EQ(GameData::getInstance()->getGold(), 10);
}

TEST_F(WorldsTest, GoldRefreshReachesOnlyAScenesLivingOwner) {
  WorldManager* worlds = makeWorlds(1);
  worlds->mlst_Worlds[0].mn_ClearReward = 600;
  complete(worlds->mlst_Worlds[0]);
  worlds->clearRewardRefresh();
  int refreshed = 0;
  SceneObject* scene = Scene::create("SceneWorld");
  // The owner is passed beside the callback so the manager can tell when the scene it belongs to
  // has gone.
  worlds->setGoldRefresh(scene, [&] { ++refreshed; });
  worlds->payClearReward(2.0f);
  // Two seconds are paid in one call, and the callback runs once for it, not once a second.
  EXPECT_EQ(refreshed, 1);
  Scene::destroy(scene);
  frames(1);
  worlds->payClearReward(2.0f);
  EXPECT_EQ(refreshed, 1);
  // With its owner gone the callback is dropped, yet the income goes on: four seconds at 10 gold
  // make 40.
  EXPECT_FALSE(worlds->mp_GoldRefreshDelegate);
  EXPECT_EQ(GameData::getInstance()->getGold(), 40);
}

TEST_F(WorldsTest, ProgressAndPriceLines) {
  WorldManager* worlds = makeWorlds(1);
  WorldItem& world = worlds->mlst_Worlds[0];
  world.mlst_Completes = {0, 1, 2, 3, 4};
  EXPECT_EQ(world.getCompleteString(), "5/20");
  EXPECT_FLOAT_EQ(world.getCompletePercent(), 0.25f);

  world.msv_Price.set(1234567);
  EXPECT_EQ(world.getPriceString(), "1,234,567");
  // The same price field now counts adverts instead of gold, and the line sets it against the
  // count reached so far.
  world.mn_PriceType = PRICE::AD;
  world.msv_Price.set(30);
  GameData::getInstance()->setADCount(12);
  EXPECT_EQ(world.getPriceString(), "골드 증가 30회 사용시 오픈\n(12회 사용 완료)");
  world.mn_PriceType = PRICE::TOC;
  world.msv_Price.set(3);
  WorldItem::mp_InstalledGameCount = [] { return 1; };
  EXPECT_EQ(world.getPriceString(), "추천 게임 3개 설치시 오픈\n(1회 설치 완료)");
  // The hook is static and would otherwise still answer 1 in later tests.
  WorldItem::mp_InstalledGameCount = nullptr;
  world.mn_PriceType = PRICE::OPEN;
  // A world of kind OPEN has no price line, even though a price of 3 is still set.
  EXPECT_EQ(world.getPriceString(), "");
}

TEST_F(WorldsTest, WorldTextsOfEveryVersion) {
  struct Case {
    const char* text;
    bool open;
    bool photo;
    std::vector<int> completes;
  };
  // After version and count comes a record: index, open flag, number of completed objects, then
  // the objects. Version 2 has an extra text before that number, which is ignored, and version 4 a
  // photo flag. Version 1 keeps -1 and version 3 drops it; repeats are dropped in versions 2 and
  // 4, so 7, 7, 0 becomes 7, 0.
  const std::vector<Case> cases = {
      {"1|1|0|1|2|-1|5", true, false, {-1, 5}},
      {"3|1|0|1|2|-1|5", true, false, {5}},
      {"3|1|0|1|2|-1|5|trailing|junk", true, false, {5}},
      {"2|1|0|1|ignored|3|4|4|2", true, false, {4, 2}},
      {"4|1|0|1|1|3|7|7|0", true, true, {7, 0}},
      {"4|1|0|0|0|0", false, false, {}},
      {"5|1|0|1|1|1|9", false, false, {}},  // unknown version: nothing changes
      {"", false, false, {}},
      {"4|1|0|1", false, false, {}},         // record cut short
      {"4|x|0|1|1|0", false, false, {}},     // count not a number
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    WorldManager* worlds = makeWorlds(2);
    worlds->setSaveString(c.text);
    EXPECT_EQ(worlds->getItem(0)->mbln_Open, c.open);
    EXPECT_EQ(worlds->getItem(0)->mbln_SNSPosting, c.photo);
    EXPECT_EQ(worlds->getItem(0)->mlst_Completes, c.completes);
    // The old manager must be gone before the next case makes one, or the new one would remove
    // itself as a second instance.
    Scene::destroy(worlds->gameObject());
    frames(1);
  }
}

TEST_F(WorldsTest, WorldTextOfAnotherCatalogueSetsWhatFits) {
  WorldManager* worlds = makeWorlds(2);
  // Worlds 5 (beyond the catalogue) and 1; then a record cut short for world 0.
  worlds->setSaveString("4|3|5|1|0|1|2|1|1|1|1|0|0|1|0|3|1");
  EXPECT_TRUE(worlds->getItem(1)->mbln_Open);
  EXPECT_TRUE(worlds->getItem(1)->mbln_SNSPosting);
  EXPECT_EQ(worlds->getItem(1)->mlst_Completes, std::vector<int>{0});
  // World 0's record says open and promises three completed objects but holds one. A record is
  // applied only when read whole, so even its open flag has no effect.
  EXPECT_FALSE(worlds->getItem(0)->mbln_Open);
  EXPECT_TRUE(worlds->getItem(0)->mlst_Completes.empty());
}

TEST_F(WorldsTest, WorldTextRoundTrip) {
  WorldManager* worlds = makeWorlds(2);
  worlds->mlst_Worlds[0].mbln_Open = true;
  worlds->mlst_Worlds[0].mbln_SNSPosting = true;
  worlds->mlst_Worlds[0].mlst_Completes = {0, 3};
  // Version 4 and two worlds: world 0 open, with photo, two objects completed, 0 and 3; then world
  // 1 with everything at 0.
  EXPECT_EQ(worlds->makeSaveString(), "4|2|0|1|1|2|0|3|1|0|0|0");
  const std::string saved = worlds->makeSaveString();
  Scene::destroy(worlds->gameObject());
  frames(1);
  WorldManager* loaded = makeWorlds(2);
  loaded->setSaveString(saved);
  EXPECT_EQ(loaded->makeSaveString(), saved);
}

TEST_F(WorldsTest, ClearCountCountsOpenWorldsOnly) {
  WorldManager* worlds = makeWorlds(3);
  worlds->mlst_Worlds[0].mbln_Open = true;
  worlds->mlst_Worlds[0].mlst_Completes = {0, 1, 2};
  worlds->mlst_Worlds[1].mlst_Completes = {0};
  // The object completed in world 1 is left out because that world is closed; counting it would
  // give 4.
  EXPECT_EQ(worlds->getClearCount(), 3);
}

// The settings pile up from step to step and are not undone between them, so each later name also
// shows which setting wins: Amazon over language, Onestore over Amazon, and iPhone over both for
// the packs.
TEST_F(WorldsTest, TableChoiceFollowsBuildPlatformAndLanguage) {
  EXPECT_EQ(WorldManager::worldTableName(), "Datas/block_world");
  EXPECT_EQ(WorldManager::packTableName(), "Datas/block_open_aos");
  ASSERT_TRUE(KesLocal::setLanguage("English"));
  EXPECT_EQ(WorldManager::worldTableName(), "Datas/block_worldglobal");
  EXPECT_EQ(WorldManager::packTableName(), "Datas/block_open_aos_global");
  GameData::getInstance()->flags().setAmazonBuild(true);
  EXPECT_EQ(WorldManager::worldTableName(), "Datas/block_world_amazon");
  EXPECT_EQ(WorldManager::packTableName(), "Datas/block_open_amazon");
  GameData::getInstance()->flags().setOnestoreBuild(true);
  EXPECT_EQ(WorldManager::packTableName(), "Datas/block_open_onestore");
  Device::setPlatform(RuntimePlatform::IPhonePlayer);
  EXPECT_EQ(WorldManager::packTableName(), "Datas/block_open_ios");
}

TEST_F(WorldsTest, BrokenWorldTableStillReadsThePacks) {
  TableBytes packs;
  packs.i32(1).i32(0).text("팩").i32(0).i32(3).text("").text("");
  assets.write("Resources/Datas/block_open_aos", packs.storedText());
  // An empty file has not even a record count. The pack still counts, though the worlds it names
  // do not exist.
  assets.write("Resources/Datas/block_world", "");
  WorldManager* worlds = make<WorldManager>();
  EXPECT_EQ(worlds->getCount(), 0);
  EXPECT_EQ(worlds->getWorldPackCount(), 1);
}

TEST_F(WorldsTest, ASecondManagerRemovesItselfAndTheFirstKeepsItsProgress) {
  WorldManager* first = makeWorlds(2);
  first->mlst_Worlds[1].mlst_Completes = {4};
  WorldManager* second = make<WorldManager>("Another scene's catalogues");
  frames(1);
  EXPECT_EQ(WorldManager::getInstance(), first);
  // The second pointer is only compared, never followed, since its object has removed itself by
  // now.
  EXPECT_NE(WorldManager::getInstance(), second);
  EXPECT_EQ(first->mlst_Worlds[1].mlst_Completes, std::vector<int>{4});
}

TEST_F(WorldsTest, OpeningTakesAGoldWorldsPriceAndLeavesAdvertCountsAsTheyWere) {
  WorldManager* worlds = makeWorlds(4);
  worlds->mlst_Worlds[0].msv_Price.set(800);
  GameData* game = GameData::getInstance();
  // One gold short of 800: the world stays closed and nothing is taken. One more makes the exact
  // price, which is enough.
  game->addGold(799);
  EXPECT_EQ(worlds->openWorld(0), WorldOpenCheck::NotEnoughGold);
  EXPECT_FALSE(worlds->getItem(0)->mbln_Open);
  EXPECT_EQ(game->getGold(), 799);
  game->addGold(1);
  EXPECT_EQ(worlds->openWorld(0), WorldOpenCheck::Opens);
  EXPECT_TRUE(worlds->getItem(0)->mbln_Open);
  EXPECT_EQ(game->getGold(), 0);

  for (int i : {1, 2}) {
    worlds->mlst_Worlds[i].mn_PriceType = PRICE::AD;
    worlds->mlst_Worlds[i].msv_Price.set(10);
  }
  game->setADCount(10);
  // Both worlds ask for 10 adverts and the count is exactly 10, so the second opens only if the
  // first has not spent it.
  EXPECT_EQ(worlds->openWorld(1), WorldOpenCheck::Opens);
  EXPECT_EQ(worlds->openWorld(2), WorldOpenCheck::Opens) << "the count is not used up";
  EXPECT_EQ(game->getADCount(), 10);
  EXPECT_EQ(worlds->openWorld(7), WorldOpenCheck::NotForSale) << "no such world";
}

}  // namespace
