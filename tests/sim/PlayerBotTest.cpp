/*
 * Plays simulated games with a bot that taps, spends and watches adverts, then checks the timeline
 * and totals each game reports. The fixture gives a game its own data folder, if needed with a
 * save prepared in it; SimRuns plays the game, and the tests compare results with one another or
 * open a new session on the folder to read what was saved. The last tests cover reading an end
 * condition from text and the spread of milestone times over several games.
 */
#include <filesystem>
#include <random>

#include <gtest/gtest.h>

#include "PlaySession.h"
#include "PlayerBot.h"
#include "SimRuns.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"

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
  const PlayerBot::Options player = seconds(75.0);
  const SimRuns::Game alone = SimRuns::play(game(11), player);
  ASSERT_TRUE(alone.ok);
  // Also guards the comparisons below: two empty timelines would be equal and prove nothing.
  ASSERT_GE(alone.timeline.size(), 3u) << "a few weapon levels in the first minute";

  SimRuns::Plan plan;
  // The seed of the first game; the second takes the next one, 12, so one plan yields both the
  // repeat and the differing game.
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

// A player with the gold for world 2 opens it at once and goes to play it (it has the
// most left to collect); what the run reports is what its save holds.
TEST_F(PlayerBotTest, OpensAWorldItCanPayForAndReportsWhatItsSaveHolds) {
  // The price is 300,000, so 450,000 leaves the 150,000 expected at the first milestone.
  const PlaySession::Options options = game(4, [] { GameData::getInstance()->addGold(450'000); });
  const SimRuns::Game played = SimRuns::play(options, seconds(40.0));
  ASSERT_TRUE(played.ok);
  ASSERT_FALSE(played.timeline.empty());
  EXPECT_EQ(played.timeline.front().name, "world 2 opened");
  // Within about the first six frames, before tapping could have earned anything that matters.
  EXPECT_LT(played.timeline.front().seconds, 0.1);
  EXPECT_EQ(played.timeline.front().gold, 150'000) << "the price is paid";
  ASSERT_TRUE(played.openWorlds.count(2));
  EXPECT_FALSE(played.openWorlds.count(3)) << "an advert world waits for gold-up modes";
  EXPECT_GE(played.totals.worldSwitches, 1);

  // Opens the same folder without taps and steps no frame, so the values read below are those
  // loaded from the save.
  PlaySession::Options again = options;
  again.tapsPerSecond = 0.0;
  PlaySession next(again);
  ASSERT_TRUE(next.ok());
  const GameData* data = GameData::getInstance();
  EXPECT_EQ(data->getGold(), played.gold);
  EXPECT_EQ(data->getGoldTotal(), played.goldTotal);
  EXPECT_EQ(WeaponManager::getInstance()->getLevel(), played.weaponLevel);
  EXPECT_EQ(SpenderBot::upgradeLevels(), played.upgradeLevels);
  // Maps each open world's index to its completed objects, the form in which the run reports them,
  // so a world missing or extra on either side shows up too.
  std::map<int, std::vector<int>> open;
  for (const WorldItem& world : WorldManager::getInstance()->mlst_Worlds) {
    if (world.mbln_Open) {
      open[world.mn_Index] = world.mlst_Completes;
    }
  }
  EXPECT_EQ(open, played.openWorlds);
  // The first level brings no milestone, so a game without level-ups must compare as 1. Later
  // entries overwrite earlier ones, leaving the last level reached.
  int weaponInTimeline = 1;
  for (const Milestone& m : played.timeline) {
    if (m.name.rfind("weapon ", 0) == 0) {
      // Skips the seven characters of "weapon ", so "weapon 12" gives 12.
      weaponInTimeline = std::stoi(m.name.substr(7));
    }
  }
  EXPECT_EQ(weaponInTimeline, played.weaponLevel);
}

// At weapon level 25 level-ups fail about half the time: the player wins the gold back
// through the stand-in advert each time one is ready, and declines with --no-adverts.
TEST_F(PlayerBotTest, WatchesTheGoldRecoveryAdvertAfterAFailedLevelUpUnlessTold) {
  const auto rich = [] {
    // A new player's weapon is at level 1, so 24 steps bring it to 25.
    for (int i = 1; i < 25; ++i) {
      WeaponManager::getInstance()->addLevel();
    }
    GameData::getInstance()->addGold(2'000'000'000);
  };
  // Long enough for level-ups beside the gold-up modes the player also watches.
  const SimRuns::Game watching = SimRuns::play(game(8, rich), seconds(150.0));
  ASSERT_TRUE(watching.ok);
  // More tries than successes means at least one level-up failed, without which there would be no
  // gold to win back.
  EXPECT_GT(watching.totals.spending.levelupsTried, watching.totals.spending.levelupsSucceeded);
  EXPECT_GE(watching.totals.advertsWatched, 1);
  EXPECT_GT(watching.totals.advertGold, 0);

  // The session still has adverts turned on; it is the player who declines them. The failed
  // level-ups checked below show that there was something to decline, so the zeros mean a choice.
  const SimRuns::Game declining = SimRuns::play(game(8, rich), seconds(60.0, false));
  ASSERT_TRUE(declining.ok);
  EXPECT_GT(declining.totals.spending.levelupsTried, declining.totals.spending.levelupsSucceeded);
  EXPECT_EQ(declining.totals.advertsWatched, 0);
  EXPECT_EQ(declining.totals.advertGold, 0);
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
