/*
 * Tests time attack on two levels: first the plain arithmetic of TimeAttackRules, then the running
 * scene, stepped frame by frame at 60 frames a second. The scene tests begin with
 * startPlayWithNoSeries, so that a series exists only once the test starts one; startSeries opens
 * the first challenge and each later timeAttackStart moves on to the next. Gold added during a
 * challenge also fills a pool, which a win pays out and a loss turns into a later offer. Most
 * scene tests let the start banner pass before they measure time or gold, because it holds play.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "catalog/WorldItem.h"
#include "core/KesFormat.h"
#include "play/TimeAttackRules.h"
#include "ModesFixture.h"
#include "ui/UIManager.h"

namespace {
using TimeAttack = ModesTest;
// At 60 frames a second 2 s is 120 frames, so after this wait the countdown has already run for a
// few frames.
constexpr int kBannerFrames = 125;  // a little over the start banner's 2 s

// Takes `field` off every time-attack part in a scene document.
void dropTimeAttackField(nlohmann::ordered_json& node, const char* field) {
  // Recurses through objects and arrays alike, so nesting depth does not matter. Strings, numbers
  // and the like match neither branch and end the recursion.
  if (node.is_object()) {
    // The default makes an object without a "type" key compare as empty text instead of throwing.
    if (node.value("type", "") == "PlayTimeAttack") {
      // Erased before the loop below starts, since removing an entry while iterating would
      // invalidate the iteration. Erasing an absent key does nothing.
      node.erase(field);
    }
    for (auto& [key, value] : node.items()) {
      dropTimeAttackField(value, field);
    }
  } else if (node.is_array()) {
    for (auto& value : node) {
      dropTimeAttackField(value, field);
    }
  }
}

TEST(TimeAttackRulesTest, ASeriesStartsBelowTenPercentPlusATenthOfTheUpgrade) {
  struct Case {
    float roll, upgrade;
    bool starts;
  };
  // The limit is 10 + upgrade / 10 and is itself excluded: an upgrade of 50 gives 15, so 14.9
  // starts a series and 15 does not. An upgrade of 1000 gives 110, which a roll below 100 cannot
  // miss; scene tests below use it to rule out chance.
  for (const Case c : {Case{0, 0, true}, Case{9.99f, 0, true}, Case{10, 0, false}, Case{14.9f, 50, true},
                       Case{15, 50, false}, Case{99, 1000, true}}) {
    EXPECT_EQ(TimeAttackRules::startsSeries(c.roll, c.upgrade), c.starts) << c.roll << " with " << c.upgrade;
  }
}

TEST(TimeAttackRulesTest, ChallengesGetHalfASecondShorterUpToSixteenX) {
  struct Case {
    int challenge, multiply;
    float seconds;
  };
  // The seconds are 10 - 0.5 * (multiplier - 1): 2X gives 9.5 and 16X gives 2.5. Challenges 17 and
  // 40 check that the cap on the multiplier also stops the time from shrinking.
  for (const Case c : {Case{1, 1, 10.0f}, Case{2, 2, 9.5f}, Case{16, 16, 2.5f}, Case{17, 16, 2.5f},
                       Case{40, 16, 2.5f}}) {
    int multiply = 0;
    // The multiplier starts from 0, before any challenge, so the first step gives 1 and n steps
    // give the multiplier of challenge n.
    for (int i = 0; i < c.challenge; ++i) {
      multiply = TimeAttackRules::nextMultiply(multiply);
    }
    EXPECT_EQ(multiply, c.multiply) << "challenge " << c.challenge;
    EXPECT_FLOAT_EQ(TimeAttackRules::challengeSeconds(multiply, 0.0f), c.seconds) << "challenge " << c.challenge;
    EXPECT_FLOAT_EQ(TimeAttackRules::challengeSeconds(multiply, 3.0f), c.seconds + 3.0f);
  }
}

TEST(TimeAttackRulesTest, AWinPaysThePoolAndItsTruncatedBonusAndALossOffersOneToTwoPointNineTimes) {
  // 20 % of 15 is 3, paid on top of the pool: 15 + 3 = 18.
  const TimeAttackRules::Payment win = TimeAttackRules::winPayment(15, 20.0f);
  EXPECT_EQ(win.bonus, 3);
  EXPECT_EQ(win.paid(), 18);
  EXPECT_EQ(TimeAttackRules::winPayment(19, 10.0f).bonus, 1) << "1.9 is truncated";
  EXPECT_EQ(TimeAttackRules::winPayment(0, 50.0f).paid(), 0);
  // Two wins paying 100 and 200 and a lost pool of 50.
  EXPECT_EQ(TimeAttackRules::bonusOffer(350, TimeAttackRules::kOfferTenthsMin), 350);
  // The end of the range is exclusive, so the largest factor is 29 tenths: 350 * 29 / 10 = 1015.
  EXPECT_EQ(TimeAttackRules::bonusOffer(350, TimeAttackRules::kOfferTenthsEnd - 1), 1015);
  EXPECT_EQ(TimeAttackRules::bonusOffer(7, 15), 10) << "10.5 is truncated";
}

// With no chance upgrade about one object start in ten begins a series: never in the
// first world and never on the endless gold object.
TEST_F(TimeAttack, ASeriesStartsOnATenthOfObjectStartsOutsideTheFirstWorld) {
  // Counts the series begun in a number of object starts. The flag is cleared after each hit,
  // because with a series running the next call would go on to its next challenge instead of
  // rolling again.
  auto seriesIn = [&](int starts) {
    int series = 0;
    for (int i = 0; i < starts; ++i) {
      timeAttack().timeAttackStart();
      if (state().isTimeAttack()) {
        ++series;
        state().setTimeAttack(false);
      }
    }
    return series;
  };
  startPlayWithNoSeries(1);
  setUpgradeValue(UPGRADE::TIMEATTACKPERCENT, 0.0f);
  const int series = seriesIn(2000);
  // 2000 rolls at 10 % average 200 with a standard deviation of about 13, so limits 50 away on
  // either side rarely fail by chance.
  EXPECT_GT(series, 150);
  EXPECT_LT(series, 250);
  // Clearing the time-attack flag in the loop does not lift the pause, and no frame has run since
  // that could end the banner.
  EXPECT_TRUE(state().isPausedBy(PauseReason::TimeAttack)) << "a started challenge holds play for its banner";
}

TEST_F(TimeAttack, NoSeriesStartsOnTheGoldObjectButARunningOneGoesOn) {
  WorldItem* world = worlds->getItem(1);
  // Every slot is marked as collected before play starts, so play begins with no object left and a
  // negative work index.
  for (int slot = 0; slot < world->mn_GoodsMax; ++slot) {
    world->mlst_Completes.push_back(slot);
  }
  startPlayWithNoSeries(1);
  ASSERT_LT(shell().workObjectIndex(), 0) << "every object is collected";
  setUpgradeValue(UPGRADE::TIMEATTACKPERCENT, 1000.0f);
  timeAttack().timeAttackStart();
  EXPECT_FALSE(state().isTimeAttack());
  // startSeries begins at 1X without a roll, so the next object start has a running series to
  // continue and reaches 2X even on the gold object.
  timeAttack().startSeries();
  timeAttack().timeAttackStart();
  EXPECT_EQ(timeAttack().multiply(), 2);
}

TEST_F(TimeAttack, NoSeriesInTheFirstWorld) {
  startPlay(0);
  // The chance is now certain, so only the world can be what prevents the series.
  setUpgradeValue(UPGRADE::TIMEATTACKPERCENT, 1000.0f);
  timeAttack().timeAttackStart();
  EXPECT_FALSE(state().isTimeAttack());
  EXPECT_FALSE(Scene::find("UI Root/UI_TimeAttack")->activeSelf());
}

// A challenge's banner shows its multiplier and holds play for 2 s; then the countdown
// runs, but not under a popup or any other pause.
TEST_F(TimeAttack, TheBannerHoldsPlayThenTheCountdownRunsOnlyWhilePlayDoes) {
  startPlayWithNoSeries(1);
  // 10 s for the first challenge plus 2 s from the upgrade gives the 12 s expected below.
  setUpgradeValue(UPGRADE::TIMEATTACK, 2.0f);
  timeAttack().startSeries();
  ASSERT_NE(banner("TimeAttackStart"), nullptr);
  EXPECT_EQ(text(banner("TimeAttackStart")->find("TIMEATTACK_MULTIPLY")), "1X");
  EXPECT_EQ(text("UI Root/UI_TimeAttack/Label"), "TIME ATTACK 1X");
  EXPECT_TRUE(Scene::find("UI Root/UI_TimeAttack")->activeSelf());
  // One second is half of the banner's time, so the countdown must still be full.
  frames(60);
  EXPECT_FLOAT_EQ(timeAttack().timeLeft(), 12.0f) << "the banner holds the countdown";
  frames(kBannerFrames - 60);
  EXPECT_FALSE(state().isPause());
  const float running = timeAttack().timeLeft();
  EXPECT_LT(running, 12.0f);
  frames(60);
  EXPECT_NEAR(timeAttack().timeLeft(), running - 1.0f, 0.001f);
  EXPECT_EQ(text("UI Root/UI_TimeAttack/SecLabel"), KesFormat::format("{0:F1} SEC", timeAttack().timeLeft()));
  // The gauge is scaled by the share of time left, measured against the upgraded 12 s and not the
  // base 10 s.
  EXPECT_NEAR(Scene::find("UI Root/UI_TimeAttack/Gauge")->localScale().x, timeAttack().timeLeft() / 12.0f, 1e-5f);

  PopupManager::getInstance()->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  const float held = timeAttack().timeLeft();
  frames(60);
  EXPECT_FLOAT_EQ(timeAttack().timeLeft(), held) << "a popup";
  closePopup();
  // A pause with a reason other than time attack's own must hold the countdown too.
  state().pause(PauseReason::NewObjectShow);
  frames(60);
  EXPECT_FLOAT_EQ(timeAttack().timeLeft(), held) << "the pause";
  state().resume(PauseReason::NewObjectShow);
  frames(30);
  // The tolerance is slightly more than one frame of 1/60 s, leaving room for the frame on which
  // play resumes.
  EXPECT_NEAR(timeAttack().timeLeft(), held - 0.5f, 0.02f);
}

// A start banner that cannot be made (its template or the play screen is missing) lets
// the challenge run at once instead of holding play for good.
TEST_F(TimeAttack, WithoutItsStartBannerTheChallengeRunsAtOnce) {
  enum class Missing { PlayScreen, Template };
  for (const Missing missing : {Missing::PlayScreen, Missing::Template}) {
    SCOPED_TRACE(missing == Missing::PlayScreen ? "no play screen in the panel registry" : "no banner template");
    if (missing == Missing::Template) {
      // Reads the shipped scene and writes the changed copy through the test's assets, before play
      // is started from it.
      std::ifstream in(std::string(STOVANEL_ASSET_DIR) + "/scenes/SceneGame.json");
      nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
      dropTimeAttackField(scene, "mprefab_TimeAttackStart");
      assets.write("scenes/SceneGame.json", scene.dump());
    }
    startPlayWithNoSeries(1);
    if (missing == Missing::PlayScreen) {
      UIManager* ui = UIManager::getInstance();
      // Only the registry's entry is removed; the panel object is not destroyed. It is done after
      // play has started, when the registry is filled.
      std::erase(ui->mPrefab_UIs, ui->getUI("UI_Ingame"));
    }
    timeAttack().startSeries();
    EXPECT_EQ(banner("TimeAttackStart"), nullptr);
    EXPECT_TRUE(state().isTimeAttack());
    EXPECT_FALSE(state().isPause()) << "nothing holds play";
    frames(60);
    // With a banner the countdown would still be full after 60 frames; a whole second gone shows
    // that nothing delayed it.
    EXPECT_NEAR(timeAttack().timeLeft(), TimeAttackRules::kBaseSeconds - 1.0f, 0.02f) << "the countdown runs";
  }
}

// Later challenges count up to 16X with half a second less each, and the 17th and later
// stay at 16X and 2.5 s plus the time upgrade.
TEST_F(TimeAttack, TheSeventeenthAndLaterChallengesStayAtSixteenX) {
  startPlayWithNoSeries(1);
  setUpgradeValue(UPGRADE::TIMEATTACK, 1.5f);
  timeAttack().startSeries();
  // startSeries was challenge 1, so the loop counts from 2 and ends on the 20th.
  for (int challenge = 2; challenge <= 20; ++challenge) {
    timeAttack().timeAttackStart();
  }
  EXPECT_EQ(timeAttack().multiply(), 16);
  // 2.5 s + 1.5 s. No frame has run, so the value is exact.
  EXPECT_FLOAT_EQ(timeAttack().timeLeft(), 4.0f);
  EXPECT_EQ(text("UI Root/UI_TimeAttack/Label"), "TIME ATTACK 16X");
}

// A 5-gold coin in a 3X challenge: 5 to the gold on arrival, 15 to the pool; the win with
// a 20 % reward pays 18 more at once and counts it into the lifetime total.
TEST_F(TimeAttack, AWinPaysThePoolWithItsRewardAndTheNextObjectStartsTheNextChallenge) {
  startPlayWithNoSeries(1);
  setUpgradeValue(UPGRADE::TIMEATTACKREWARD, 20.0f);
  timeAttack().startSeries();
  timeAttack().timeAttackStart();
  timeAttack().timeAttackStart();
  ASSERT_EQ(timeAttack().multiply(), 3);
  frames(kBannerFrames);
  GameData* data = GameData::getInstance();
  const std::int64_t before = data->getGold();
  const std::int64_t total = data->getGoldTotal();
  // The pool takes 5 * 3 = 15 at once, while the 5 itself reaches the player's gold some frames
  // later, hence the wait before the gold is checked.
  gold().addGold(5, state().objectHolder()->position());
  EXPECT_EQ(gold().timeAttackPool(), 15);
  frames(80);
  EXPECT_EQ(data->getGold(), before + 5);

  completion().cmd_Clear();
  EXPECT_EQ(state().gameState(), GAMESTATE::TIMEATTACK_RESULT);
  // 5 from the coin, then the pool of 15 and its 20 % bonus of 3.
  EXPECT_EQ(data->getGold(), before + 5 + 18);
  EXPECT_EQ(data->getGoldTotal(), total + 5 + 18);
  EXPECT_EQ(timeAttack().seriesTotal(), 18);
  // The pool is emptied as it is paid, though the label checked below still shows the 15 that was
  // won.
  EXPECT_EQ(gold().timeAttackPool(), 0);
  SceneObject* shown = banner("TimeAttackClear");
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(text(shown->find("Label/lblGold")), "15");
  EXPECT_EQ(text(shown->find("Label/lblBonusGold")), "3");
  EXPECT_TRUE(shown->find("Label/lblBonusGold")->activeSelf());
  EXPECT_EQ(text("UI Root/UI_TimeAttack/GoldLabel"), "15");
  EXPECT_TRUE(state().isPausedBy(PauseReason::TimeAttack));

  frames(140);
  EXPECT_FALSE(state().isPausedBy(PauseReason::TimeAttack));
  EXPECT_EQ(state().gameState(), GAMESTATE::NEWOBJECT) << "a real object is collected as usual";
  // The collection sequence has no fixed length here, so the loop waits for normal play for at
  // most 1200 frames (20 s); the assertion after it turns a timeout into a failure.
  for (int i = 0; i < 1200 && state().gameState() != GAMESTATE::NORMAL; ++i) {
    frames(1);
  }
  ASSERT_EQ(state().gameState(), GAMESTATE::NORMAL);
  EXPECT_TRUE(state().isTimeAttack());
  EXPECT_EQ(timeAttack().multiply(), 4) << "the next object starts the next challenge";
  // 10 - 3 * 0.5 = 8.5 for the 4X challenge, still exact because its banner holds the countdown.
  EXPECT_FLOAT_EQ(timeAttack().timeLeft(), 8.5f);
  EXPECT_EQ(timeAttack().challengesWon(), 1);
}

// Time out: the series ends unpaid with the object still in play; 2.2 s later the
// series' gold is offered again, times 1.0 to 2.9, for 10 s.
TEST_F(TimeAttack, ALossEndsTheSeriesAndOffersItsGoldAgain) {
  startPlayWithNoSeries(1);
  timeAttack().startSeries();
  frames(kBannerFrames);
  GameData* data = GameData::getInstance();
  // At 1X the pool equals the coin's value, 50. The 80 frames that follow let the coin arrive
  // before the gold is noted, so that its own payment is not mistaken for the pool's.
  gold().addGold(50, state().objectHolder()->position());
  frames(80);
  const std::int64_t before = data->getGold();
  const int object = shell().workObjectIndex();
  const float left = timeAttack().timeLeft();
  int countdown = 0;
  // The limit of 700 frames exceeds the 600 of a full 10 s countdown, so a series that does not
  // end fails the test instead of hanging it.
  for (; countdown < 700 && state().isTimeAttack(); ++countdown) {
    frames(1);
  }
  EXPECT_NEAR(countdown, left * 60.0f, 1.0f) << "the time left runs out";
  EXPECT_EQ(timeAttack().challengesLost(), 1);
  EXPECT_EQ(timeAttack().seriesTotal(), 50) << "the lost pool counts towards the offer";
  EXPECT_EQ(data->getGold(), before) << "the lost pool is not paid";
  EXPECT_EQ(state().gameState(), GAMESTATE::NORMAL);
  EXPECT_EQ(shell().workObjectIndex(), object);
  EXPECT_FALSE(Scene::find("UI Root/UI_TimeAttack")->activeSelf());
  EXPECT_NE(banner("TimeAttackFailure"), nullptr);
  EXPECT_FALSE(state().isPause()) << "a loss does not hold play";

  // 2.2 s is 132 frames: 130 fall just short of it and the 6 more pass it.
  frames(130);
  EXPECT_FALSE(Scene::find("UI Root/UI_GoldBonus")->activeSelf()) << "not before the banner's 2.2 s";
  frames(6);
  ASSERT_TRUE(Scene::find("UI Root/UI_GoldBonus")->activeSelf());
  // The pool of 50 times 1.0 to 2.9 gives 50 to 145; the factor is random, so only its limits can
  // be checked.
  EXPECT_GE(offer().offered(), 50);
  EXPECT_LE(offer().offered(), 145);
  EXPECT_GT(offer().timeRemain(), 9.9f);
}

TEST_F(TimeAttack, ALossWithNoGoldOffersNothing) {
  startPlayWithNoSeries(1);
  timeAttack().startSeries();
  // The banner, the 600 frames of the countdown, then 140 frames, which is past the 2.2 s after
  // which an offer would open.
  frames(kBannerFrames + 600 + 140);
  EXPECT_EQ(timeAttack().challengesLost(), 1);
  EXPECT_FALSE(Scene::find("UI Root/UI_GoldBonus")->activeSelf());
}

// The hints of a series: its start 2.5 s after it begins, its end 2.5 s after the loss.
TEST_F(TimeAttack, TheSeriesShowsItsStartAndEndHints) {
  startPlayWithNoSeries(1);
  for (TutorialItem& item : tutorials->mlst_Tutorials) {
    item.mbln_Complete = false;
  }
  // All hints were just made pending again; the first-game one is marked done so that it does not
  // add to the two counted here.
  tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::FIRSTGAME)].mbln_Complete = true;
  hints.clear();
  timeAttack().startSeries();
  frames(160);
  ASSERT_EQ(hints.size(), 1u);
  // An open popup holds the countdown, so the series could not reach its loss without this.
  closePopup();
  // About 9.5 s of the countdown and the 2.5 s after the loss need some 720 frames, so 800 cover
  // both.
  frames(800);
  EXPECT_EQ(hints.size(), 2u);
}
}  // namespace
