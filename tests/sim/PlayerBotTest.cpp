#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "PlaySession.h"
#include "PlayerBot.h"
#include "SimRuns.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"

namespace {

class PlayerBotTest : public ::testing::Test {
 protected:
  // The error code overload does not throw, so a folder that cannot be removed does not fail the
  // test.
  void TearDown() override {
    std::error_code ec;
    std::filesystem::remove_all(root, ec);
  }
  // A game in a folder of its own, starting from the save `prepare` leaves there.
  PlaySession::Options game(std::uint32_t seed, const std::function<void()>& prepare = {}) {
    PlaySession::Options options;
    options.seed = seed;
    options.tapsPerSecond = 5.0;
    options.adverts = true;
    options.dataFolder = SimRuns::freshFolder(root, seed);
    // The preparation works on the game's singletons, so it needs a live session. That session
    // does not tap, and it saves as it closes at the end of this block, before the options for the
    // real game are returned.
    if (prepare) {
      PlaySession::Options quiet = options;
      quiet.tapsPerSecond = 0.0;
      PlaySession session(quiet);
      prepare();
    }
    return options;
  }
  // The end condition is kept in hours, so 75 seconds become 75 / 3600, about 0.0208.
  static PlayerBot::Options seconds(double s, bool adverts = true) {
    return {adverts, {PlayerBot::Until::Kind::Hours, s / 3600.0}};
  }
  static std::vector<std::string> names(const SimRuns::Game& game) {
    std::vector<std::string> out;
    for (const Milestone& m : game.timeline) {
      out.push_back(m.name + "@" + std::to_string(m.seconds) + "/" + std::to_string(m.gold));
    }
    return out;
  }

  // The random part keeps test processes running at the same time out of each other's folders.
  std::filesystem::path root =
      std::filesystem::temp_directory_path() / ("stovanel-player-test-" + std::to_string(std::random_device()()));
};

// The same seed plays the same game, alone or beside another game on a thread of its
// own; another seed plays another one.
TEST_F(PlayerBotTest, ASeedPlaysTheSameGameAloneOrSideBySideAndAnotherSeedDiffers) {
  const PlayerBot::Options player = seconds(120.0);
  const SimRuns::Game alone = SimRuns::play(game(11), player);
  ASSERT_TRUE(alone.ok);
  ASSERT_GE(alone.timeline.size(), 3u) << "a few weapon levels in the first two minutes";

  SimRuns::Plan plan;
  plan.session = game(11);
  plan.player = player;
  plan.runs = 2;
  plan.threads = 2;
  plan.dataRoot = root;
  const SimRuns::Result sideBySide = SimRuns::run(plan);
  ASSERT_EQ(sideBySide.games.size(), 2u);
  EXPECT_EQ(names(sideBySide.games[0]), names(alone));
  EXPECT_EQ(sideBySide.games[0].goldTotal, alone.goldTotal);
  EXPECT_EQ(sideBySide.games[1].seed, 12u);
  EXPECT_NE(names(sideBySide.games[1]), names(alone));
}

// A player with the gold for world 2 opens it at once but plays world 0, the world the
// game starts in, until it is complete; what the run reports is what its save holds.
TEST_F(PlayerBotTest, OpensAWorldItCanPayForAndReportsWhatItsSaveHolds) {
  std::int64_t price = 0;
  const PlaySession::Options options = game(4, [&price] {
    price = WorldManager::getInstance()->mlst_Worlds[2].msv_Price.get();
    GameData::getInstance()->addGold(price + 150'000);
  });
  const SimRuns::Game played = SimRuns::play(options, seconds(40.0));
  ASSERT_TRUE(played.ok);
  ASSERT_FALSE(played.timeline.empty());
  EXPECT_EQ(played.timeline.front().name, "world 2 opened");
  EXPECT_LT(played.timeline.front().seconds, 0.1);
  EXPECT_EQ(played.timeline.front().gold, 150'000) << "the price is paid";
  ASSERT_TRUE(played.openWorlds.count(2));
  EXPECT_FALSE(played.openWorlds.count(3)) << "an advert world waits for gold-up modes";
  EXPECT_EQ(played.totals.worldSwitches, 0);
  EXPECT_EQ(played.totals.worldSeconds.size(), 1u);
  EXPECT_EQ(played.totals.worldGold, price);
  ASSERT_EQ(played.totals.purchases.size(), 1u);
  EXPECT_EQ(played.totals.purchases[0].world, 2);
  EXPECT_EQ(played.totals.purchases[0].currency, "gold");

  PlaySession::Options again = options;
  again.tapsPerSecond = 0.0;
  PlaySession next(again);
  ASSERT_TRUE(next.ok());
  const GameData* data = GameData::getInstance();
  EXPECT_EQ(data->getGold(), played.gold);
  EXPECT_EQ(data->getGoldTotal(), played.goldTotal);
  EXPECT_EQ(WeaponManager::getInstance()->getLevel(), played.weaponLevel);
  EXPECT_EQ(SpenderBot::upgradeLevels(), played.upgradeLevels);
  std::map<int, std::vector<int>> open;
  for (const WorldItem& world : WorldManager::getInstance()->mlst_Worlds) {
    if (world.mbln_Open) {
      open[world.mn_Index] = world.mlst_Completes;
    }
  }
  EXPECT_EQ(open, played.openWorlds);
  int weaponInTimeline = 1;
  for (const Milestone& m : played.timeline) {
    if (m.name.rfind("weapon ", 0) == 0) {
      weaponInTimeline = std::stoi(m.name.substr(7));
    }
  }
  EXPECT_EQ(weaponInTimeline, played.weaponLevel);
}

// At weapon level 25 level-ups fail about half the time: the player wins the gold back
// through the stand-in advert each time one is ready, and declines with --no-adverts.
// Every upgrade is bought already, so the gold goes to level-ups.
TEST_F(PlayerBotTest, WatchesTheGoldRecoveryAdvertAfterAFailedLevelUpUnlessTold) {
  const auto rich = [] {
    for (int i = 1; i < 25; ++i) {
      WeaponManager::getInstance()->addLevel();
    }
    UpgradeManager* upgrades = UpgradeManager::getInstance();
    for (int i = 0; i < upgrades->getCount(); ++i) {
      const auto kind = static_cast<UPGRADE>(i);
      upgrades->setLevel(kind, static_cast<int>(upgrades->getGroup(kind)->mlst_Items.size()) - 1);
    }
    GameData::getInstance()->addGold(20'000'000'000);
  };
  // Long enough for level-ups beside the gold-up modes the player also watches.
  const SimRuns::Game watching = SimRuns::play(game(8, rich), seconds(150.0));
  ASSERT_TRUE(watching.ok);
  EXPECT_GT(watching.totals.spending.levelupsTried, watching.totals.spending.levelupsSucceeded);
  EXPECT_GE(watching.totals.recoveryAdverts, 1);
  EXPECT_GT(watching.totals.ledger.gold().goldRecovery, 0);

  const SimRuns::Game declining = SimRuns::play(game(8, rich), seconds(60.0, false));
  ASSERT_TRUE(declining.ok);
  EXPECT_GT(declining.totals.spending.levelupsTried, declining.totals.spending.levelupsSucceeded);
  EXPECT_EQ(declining.totals.recoveryAdverts, 0);
  EXPECT_EQ(declining.totals.ledger.gold().goldRecovery, 0);
  EXPECT_EQ(declining.totals.ledger.goldUpModes(), 0);
}

// The gold a game earned is put down to exactly one source each: the sources but gold
// recovery (a refund) add up to the lifetime gold the game gained, and the modes' shares
// are their own.
TEST_F(PlayerBotTest, EveryGoldEarnedIsPutDownToOneSource) {
  const SimRuns::Game played = SimRuns::play(game(21), seconds(300.0));
  ASSERT_TRUE(played.ok);
  const PlayLedger::Gold& gold = played.totals.ledger.gold();
  EXPECT_EQ(gold.earned(), played.goldTotal) << "a fresh game starts from no gold at all";
  EXPECT_GT(gold.blocks + gold.fever, 0);
  EXPECT_GT(gold.goldUp, 0) << "gold-up modes were watched";
  EXPECT_GE(played.totals.ledger.goldUpModes(), 2);
  EXPECT_EQ(gold.coupons, 0);
  double onWorlds = 0.0;
  for (const auto& [world, s] : played.totals.worldSeconds) {
    onWorlds += s;
  }
  EXPECT_NEAR(onWorlds, played.simulatedSeconds, 0.1);
}

// A session ends at the next quiet moment; the break that follows adds its length to
// the game's elapsed time, not to its play, and completed worlds pay for it.
TEST_F(PlayerBotTest, BreaksBetweenSessionsPayTheCompletedWorldsIncome) {
  const PlaySession::Options options = game(6, [] {
    WorldItem* first = WorldManager::getInstance()->getItem(0);
    first->mlst_Completes.clear();
    for (int i = 0; i < first->mn_GoodsMax; ++i) {
      first->mlst_Completes.push_back(i);
    }
    GameData::getInstance()->save();
  });
  PlayerBot::Options player = seconds(90.0);
  player.sessionMinutes = 0.5;
  player.breakMinutes = 20.0;
  const SimRuns::Game played = SimRuns::play(options, player);
  ASSERT_TRUE(played.ok);
  EXPECT_EQ(played.totals.sessions, 3) << "breaks after 30 s and 60 s of play";
  EXPECT_NEAR(played.totals.elapsedSeconds, played.simulatedSeconds + 2 * 20 * 60.0, 5.0);
  // World 0 pays 600 gold a minute: 12,000 for each break, and some more while playing.
  EXPECT_GE(played.totals.ledger.gold().worldIncome, 2 * 12'000);
  EXPECT_LT(played.totals.ledger.gold().worldIncome, 2 * 12'000 + 2 * 600);
}

// A game in which nothing can happen (play held by the pause menu, which the player never
// closes, and no world paying income) is stopped as stalled after two minutes of play,
// and says what held it.
TEST_F(PlayerBotTest, AGameHeldForGoodIsReportedAsStalled) {
  PlaySession session(game(9));
  ASSERT_TRUE(session.ok());
  PlayerBot bot(session, seconds(600.0));
  session.game()->get<PlayState>().pause(PauseReason::PauseMenu);
  while (!bot.done()) {
    bot.frame();
  }
  ASSERT_TRUE(bot.stall().has_value());
  EXPECT_NEAR(bot.stall()->seconds, StallWatch::kStallSeconds, 1.0);
  const GameSnapshot& state = bot.stall()->snapshot;
  EXPECT_EQ(state.scene, "SceneGame");
  EXPECT_EQ(state.pauseReasons, std::vector<std::string>{"PauseMenu"});
  EXPECT_FALSE(state.popupShown);
}

TEST(PlayerBotUntilTest, ReadsWhereAGameEnds) {
  using Kind = PlayerBot::Until::Kind;
  struct Case {
    const char* text;
    bool ok;
    Kind kind;
    double value;
  };
  // A condition needs a known unit and a number above zero with nothing after it. In the refused
  // rows the kind and value are fillers that are not compared.
  const Case cases[] = {
      {"world:5", true, Kind::WorldCompleted, 5}, {"weapon:20", true, Kind::WeaponLevel, 20},
      {"hours:2.5", true, Kind::Hours, 2.5},      {"hours:0", false, Kind::Hours, 0},
      {"hours:-1", false, Kind::Hours, 0},        {"days:1", false, Kind::Hours, 0},
      {"world:", false, Kind::Hours, 0},          {"weapon:3x", false, Kind::Hours, 0},
      {"20", false, Kind::Hours, 0},
  };
  for (const Case& c : cases) {
    const auto until = PlayerBot::Until::parse(c.text);
    // Has to stop the test on a mismatch, since the result is dereferenced below.
    ASSERT_EQ(until.has_value(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(until->kind, c.kind) << c.text;
      EXPECT_DOUBLE_EQ(until->value, c.value) << c.text;
    }
  }
}

TEST(TimelineTest, EachMilestoneGetsTheSpreadOfItsTimesOverTheGamesThatReachedIt) {
  // No times give 0 and a single time is every percentile of itself. Otherwise the value is
  // interpolated between neighbours: for 0 and 10 at 0.1 the position is 0.1 × (2 − 1), which
  // gives 1.
  EXPECT_DOUBLE_EQ(percentile({}, 0.5), 0.0);
  EXPECT_DOUBLE_EQ(percentile({7.0}, 0.9), 7.0);
  EXPECT_DOUBLE_EQ(percentile({0.0, 10.0}, 0.1), 1.0);
  const std::vector<std::vector<Milestone>> timelines = {
      {{"weapon 2", 10.0, 0}, {"world 2 opened", 100.0, 0}},
      {{"weapon 2", 20.0, 0}},
      {{"weapon 2", 30.0, 0}, {"world 2 opened", 50.0, 0}},
  };
  const std::vector<MilestoneSpread> spread = spreadOf(timelines);
  ASSERT_EQ(spread.size(), 2u);
  EXPECT_EQ(spread[0].name, "weapon 2");
  EXPECT_EQ(spread[0].reached, 3);
  EXPECT_DOUBLE_EQ(spread[0].median, 20.0);
  // Three sorted times have positions 0 to 2: 0.1 falls at 0.2, giving 10 + 0.2 × 10 = 12, and 0.9
  // at 1.8, giving 28.
  EXPECT_DOUBLE_EQ(spread[0].p10, 12.0);
  EXPECT_DOUBLE_EQ(spread[0].p90, 28.0);
  EXPECT_EQ(spread[1].name, "world 2 opened");
  EXPECT_EQ(spread[1].reached, 2);
  // The second game never opened the world and is left out, not counted as zero: the median lies
  // halfway between 50 and 100, which also arrive out of order.
  EXPECT_DOUBLE_EQ(spread[1].median, 75.0);
}

}  // namespace
