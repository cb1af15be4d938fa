/*
 * Drives the advert manager against a scripted advert service, which records what it was asked and
 * answers only when a test tells it to. A test starts the scene, requests a video through show(),
 * plays one of the service's answers and runs a frame so that the manager can pass it on to the
 * receiver. The checks then compare the receiver's answers, the loading panel and the service's
 * counters. Timing is counted in frames, 60 to the second.
 */
#include <functional>
#include <ostream>

#include <gtest/gtest.h>

#include "AdvertSceneFixture.h"
#include "platform/Time.h"

namespace {
using Answers = std::vector<std::string>;

class KesAdManagerTest : public AdvertSceneTest {};

TEST_F(KesAdManagerTest, NoVideoLoadedMeansNoCallbackAtAll) {
  start();
  ASSERT_EQ(ads->rewardedLoadTimes.size(), 1u) << "a load was asked for, but never answers";
  ASSERT_FALSE(manager->Ready_Rewarded());
  show();
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_FALSE(manager->isShow_Rewarded());
  EXPECT_FALSE(loadingShown());
  // Answers that come later belong to no request.
  ads->closedEarly();
  ads->rewardedLoadFails();
  frames(120);
  EXPECT_EQ(receiver->answers, Answers{});
}

TEST_F(KesAdManagerTest, AServiceThatNeverInitialisesKeepsEveryCallHarmless) {
  // Set before start(), because the manager asks for initialisation as soon as it starts.
  ads->initialiseWorks = false;
  start();
  // Three seconds leave room for several repeated attempts, all of them failing, before the calls
  // are tried.
  frames(180);
  manager->Show_Wall();
  show();
  EXPECT_FALSE(manager->Check_Wall());
  EXPECT_FALSE(manager->Ready_Rewarded());
  EXPECT_EQ(ads->interstitialShows, 0);
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_TRUE(ads->rewardedLoadTimes.empty());
  EXPECT_EQ(receiver->answers, Answers{});
  EXPECT_FALSE(loadingShown());
}

// One way a video request can end: what the service reports, what the receiver must hear, and how
// many loads must have been asked for by then.
struct Ending {
  const char* name;
  std::function<void(ScriptedAdverts&)> service;
  Answers answers;
  // Loads asked for in all, counting the one at initialisation, two seconds on.
  size_t loads;
  // GoogleTest finds this by argument lookup and prints the case's name instead of the bytes of
  // the struct.
  friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.name; }
};

class VideoEndingTest : public AdvertSceneTest, public ::testing::WithParamInterface<Ending> {};

TEST_P(VideoEndingTest, TheReceiverHearsOneAnswerAndTheLoadingPanelGoes) {
  startWithVideo();
  show();
  EXPECT_TRUE(manager->isShow_Rewarded());
  EXPECT_TRUE(loadingShown()) << "up from the request until the video ends";
  EXPECT_EQ(ads->rewardedShows, 1);
  EXPECT_EQ(receiver->answers, Answers{}) << "nothing before the service answers";

  // The service's report only reaches the receiver once a frame has run, hence the frame before
  // the checks.
  GetParam().service(*ads);
  frames(1);
  EXPECT_EQ(receiver->answers, GetParam().answers);
  EXPECT_FALSE(manager->isShow_Rewarded());
  EXPECT_FALSE(loadingShown());

  frames(120);
  EXPECT_EQ(receiver->answers, GetParam().answers) << "answered once only";
  EXPECT_EQ(ads->rewardedLoadTimes.size(), GetParam().loads);
}

// The last argument names each case after its ending. GoogleTest needs these names to be unique
// and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Endings, VideoEndingTest,
    ::testing::Values(
        // The used-up video is replaced at once.
        Ending{"EarnedThenClosed", [](ScriptedAdverts& s) { s.watchedToTheEnd(); }, {"success"}, 2},
        Ending{"ClosedEarly", [](ScriptedAdverts& s) { s.closedEarly(); }, {"fail"}, 2},
        // The video never started, so the loaded one is still there to show.
        Ending{"FailedBeforeStarting", [](ScriptedAdverts& s) { s.rewardedLoadFails(); }, {"fail"}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(KesAdManagerTest, EachFailedLoadIsRetriedOneSecondAfterIt) {
  start();
  ASSERT_EQ(ads->rewardedLoadTimes.size(), 1u);
  // Failure 1 must lead to load 2 and failure 2 to load 3, so until the retry comes the number of
  // loads equals the number of failures.
  for (size_t failure = 1; failure <= 2; ++failure) {
    ads->rewardedLoadFails();
    frames(1);
    const float failedAt = Time::time();
    // Stopping half a frame short keeps rounding in the summed frame times from carrying the loop
    // into the frame where the retry is due.
    while (Time::time() < failedAt + 1.0f - kFrame / 2) {
      ASSERT_EQ(ads->rewardedLoadTimes.size(), failure) << "retried too soon, at " << Time::time() - failedAt << " s";
      frames(1);
    }
    frames(2);
    ASSERT_EQ(ads->rewardedLoadTimes.size(), failure + 1);
    EXPECT_NEAR(ads->rewardedLoadTimes.back() - failedAt, 1.0f, 2.5f * kFrame);
  }
  // The third load gets no answer for five seconds. A load still under way must not be asked for
  // again; only a failure brings a retry.
  frames(300);
  EXPECT_EQ(ads->rewardedLoadTimes.size(), 3u) << "one retry per failure, no more";
  ads->rewardedLoaded();
  frames(1);
  EXPECT_TRUE(manager->Ready_Rewarded());
}

TEST_F(KesAdManagerTest, InitialisationIsAskedForEverySecondUntilItWorks) {
  ads->initialiseWorks = false;
  start();
  // Each attempt comes on the first frame past a full second, about 61 frames after the last:
  // roughly frames 0, 61, 122 and 183. The fifth would fall near 244, so 215 frames hold four.
  frames(215);
  ASSERT_EQ(ads->initialiseTimes.size(), 4u) << "at start, then after each second without it";
  for (size_t i = 1; i < ads->initialiseTimes.size(); ++i) {
    const float gap = ads->initialiseTimes[i] - ads->initialiseTimes[i - 1];
    EXPECT_GT(gap, 1.0f);
    EXPECT_LT(gap, 1.0f + 1.5f * kFrame);
  }
  EXPECT_TRUE(ads->rewardedLoadTimes.empty());
  EXPECT_EQ(ads->interstitialLoads, 0);

  ads->initialiseWorks = true;
  // 61 frames cover one whole interval, so exactly one more attempt falls within them, and this
  // one works.
  frames(61);
  EXPECT_EQ(ads->initialiseTimes.size(), 5u);
  EXPECT_EQ(ads->rewardedLoadTimes.size(), 1u);
  EXPECT_EQ(ads->interstitialLoads, 1);
  frames(180);
  EXPECT_EQ(ads->initialiseTimes.size(), 5u) << "no more once it works";
  EXPECT_EQ(ads->rewardedLoadTimes.size(), 1u) << "the loads after initialisation start once";
  EXPECT_EQ(ads->interstitialLoads, 1);
}

TEST_F(KesAdManagerTest, AnInterstitialShowsWhenReadyAndTheNextLoadsAfterItCloses) {
  start();
  ASSERT_EQ(ads->interstitialLoads, 1);
  manager->Show_Wall();
  EXPECT_EQ(ads->interstitialShows, 0) << "nothing ready yet";
  ads->interstitialLoaded = true;
  EXPECT_TRUE(manager->Check_Wall());
  manager->Show_Wall();
  EXPECT_EQ(ads->interstitialShows, 1);
  ads->interstitialClosed();
  frames(1);
  EXPECT_EQ(ads->interstitialLoads, 2);
  // Ready_Wall asks for another load and does not report readiness; Check_Wall is the query.
  manager->Ready_Wall();
  EXPECT_EQ(ads->interstitialLoads, 3);
}

TEST_F(KesAdManagerTest, TheDeveloperSwitchStopsInterstitialsButNotRewardedVideos) {
  // Must be set before the manager starts, or the interstitial load made at initialisation would
  // already have gone out.
  KesAdManager::ADVERT_DEBUG = true;
  startWithVideo();
  EXPECT_EQ(ads->interstitialLoads, 0) << "none at initialisation";
  manager->Ready_Wall();
  EXPECT_EQ(ads->interstitialLoads, 0);
  // Even with an interstitial waiting in the service, the switch makes the manager report none and
  // show none.
  ads->interstitialLoaded = true;
  EXPECT_FALSE(manager->Check_Wall());
  manager->Show_Wall();
  EXPECT_EQ(ads->interstitialShows, 0);

  show();
  ads->watchedToTheEnd();
  frames(1);
  EXPECT_EQ(receiver->answers, Answers{"success"});
}

// A video the service never starts holds the manager and the loading panel for a while,
// then is given up: the caller hears a failure once and play goes on; a late answer
// belongs to no request. A video that has started is the service's to end.
TEST_F(KesAdManagerTest, AVideoThatNeverStartsIsGivenUpAndPlayGoesOn) {
  startWithVideo();
  show();
  frames(600);
  EXPECT_TRUE(manager->isShow_Rewarded());
  EXPECT_TRUE(loadingShown());
  // A receiver of its own tells whose answer arrives. The refused request gets none at all, not
  // even a failure.
  RewardReceiver* second = Scene::create("Second")->addComponent<RewardReceiver>();
  manager->Show_Rewarded(second->gameObject(), "success", "fail");
  EXPECT_EQ(ads->rewardedShows, 1) << "a second request is refused while the first shows";
  // The request still stood after 600 frames (10 s) and is gone after 930 (15.5 s), so the limit
  // lies between the two.
  frames(330);
  EXPECT_EQ(receiver->answers, Answers{"fail"});
  EXPECT_FALSE(manager->isShow_Rewarded());
  EXPECT_FALSE(loadingShown());
  ads->closedEarly();
  frames(1);
  EXPECT_EQ(receiver->answers, Answers{"fail"}) << "answered once";
  EXPECT_EQ(second->answers, Answers{});

  ads->rewardedLoaded();
  frames(1);
  manager->Show_Rewarded(second->gameObject(), "success", "fail");
  // Once the service reports the start, the limit no longer applies: 3,600 frames, a full minute,
  // pass without the request being given up.
  Adverts::post(AdvertEventKind::RewardedStarted);
  frames(60 * 60);
  EXPECT_TRUE(manager->isShow_Rewarded()) << "a playing video is not cut short";
  EXPECT_EQ(second->answers, Answers{});
  ads->watchedToTheEnd();
  frames(1);
  EXPECT_EQ(second->answers, Answers{"success"});
}

TEST_F(KesAdManagerTest, OnTheDevelopmentPlatformTheRewardIsEarnedAtOnce) {
  Device::setPlatform(RuntimePlatform::LinuxEditor);
  startWithVideo();
  show();
  EXPECT_EQ(receiver->answers, Answers{"success"}) << "within the request, before any frame";
  EXPECT_EQ(ads->rewardedShows, 1);
  EXPECT_FALSE(manager->isShow_Rewarded());
  EXPECT_FALSE(loadingShown());
  EXPECT_TRUE(manager->Ready_Rewarded()) << "ready for the next request";
  frames(120);
  EXPECT_EQ(receiver->answers, Answers{"success"});
  show();
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(receiver->answers, (Answers{"success", "success"}));
}

TEST_F(KesAdManagerTest, AReceiverGoneBeforeTheAnswerIsLeftAlone) {
  startWithVideo();
  show();
  // The receiver is gone a frame before the service answers. The manager must still end the
  // request and take the panel down, though nobody is left to tell.
  Scene::destroy(receiver->gameObject());
  frames(1);
  ads->watchedToTheEnd();
  frames(1);
  EXPECT_FALSE(manager->isShow_Rewarded());
  EXPECT_FALSE(loadingShown());
}

TEST_F(KesAdManagerTest, TheManagerOutlivesSceneChangesAndItsLaterCopiesStandAside) {
  start();
  // The reloaded scene brings a manager of its own, and three frames give it time to start. The
  // load the first manager asked for is still unanswered and is answered only after the change.
  Scene::loadScene("AdvertScene");
  frames(3);
  EXPECT_EQ(KesAdManager::getInstance(), manager);
  EXPECT_EQ(ads->initialiseTimes.size(), 1u) << "the later copy starts nothing";
  // The receiver went with the old scene; a new one asks.
  receiver = Scene::create("Receiver")->addComponent<RewardReceiver>();
  ads->rewardedLoaded();
  frames(1);
  show();
  ads->watchedToTheEnd();
  frames(1);
  EXPECT_EQ(receiver->answers, Answers{"success"}) << "heard once: one manager listens";
}
}  // namespace
