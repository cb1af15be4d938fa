/*
 * Checks the adverts a desktop build shows in place of a phone's advertising service: which
 * service each platform gets, and how a show runs from load to close. The tests drive the advert
 * manager frame by frame and compare three things: the events the service sends, the answers the
 * receiver gets and what is on screen. One service grants its reward at once, while the house
 * adverts load, count down and can be closed early, so most tests there first run enough frames
 * for a load.
 */
#include <gtest/gtest.h>

#include "AdvertSceneFixture.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "desktop/DesktopAdverts.h"
#include "desktop/EditorAdvertService.h"
#include "desktop/HouseAdvertPlayer.h"
#include "desktop/HouseAdvertService.h"
#include "platform/Input.h"
#include "platform/Widgets.h"
#include "ui/UiTaps.h"

namespace {
using Kinds = std::vector<AdvertEventKind>;
using Answers = std::vector<std::string>;

TEST(DesktopAdvertsChoice, PhonesGetHouseAdvertsAndTheDevelopmentPlatformItsInstantService) {
  const struct {
    RuntimePlatform platform;
    bool house;
  } cases[] = {
      {RuntimePlatform::Android, true},        {RuntimePlatform::IPhonePlayer, true},
      {RuntimePlatform::LinuxEditor, false},   {RuntimePlatform::OSXEditor, false},
      {RuntimePlatform::WindowsEditor, false},
  };
  // Both casts are checked, so a null service or one of a third type fails as well.
  for (const auto& c : cases) {
    const auto service = DesktopAdverts::serviceFor(c.platform);
    EXPECT_EQ(dynamic_cast<HouseAdvertService*>(service.get()) != nullptr, c.house) << static_cast<int>(c.platform);
    EXPECT_EQ(dynamic_cast<EditorAdvertService*>(service.get()) != nullptr, !c.house) << static_cast<int>(c.platform);
  }
}

TEST_F(AdvertSceneTest, TheDesktopDevelopmentPlatformGrantsARewardedVideoAtOnce) {
  Device::setPlatform(RuntimePlatform::LinuxEditor);
  // Takes the place of the scripted service from SetUp, and must do so before start(), where the
  // manager asks for its loads.
  Adverts::install(DesktopAdverts::serviceFor(RuntimePlatform::LinuxEditor));
  // The scripted service is no longer the installed one, so the fixture's pointer to it is
  // dropped; helpers that use it, such as startWithVideo(), can't be called here.
  ads = nullptr;
  start();
  frames(1);
  ASSERT_TRUE(manager->Ready_Rewarded());
  show();
  // No frame runs between the show and this check: the answer has to come within the call itself.
  EXPECT_EQ(receiver->answers, Answers{"success"});
  EXPECT_FALSE(loadingShown());
  EXPECT_TRUE(manager->Check_Wall());
  manager->Show_Wall();
  frames(2);
  EXPECT_TRUE(manager->Check_Wall()) << "the next interstitial loaded after the last closed";
}

// The play scene on a desktop that plays a phone: house adverts.
class HouseAdvertTest : public EngineTest {
 protected:
  static constexpr int kFramesPerSecond = 60;

  void SetUp() override {
    EngineTest::SetUp();
    Device::setPlatform(RuntimePlatform::Android);
    InputFeed::setScreenSize(720, 1280);
    Adverts::install(DesktopAdverts::serviceFor(RuntimePlatform::Android));
    // Subscribed before the scene loads, so that the events of the first loads are heard too.
    Adverts::subscribe([this](const AdvertEvent& event) { heard.push_back(event.kind); });
    ASSERT_TRUE(engine->loadScene("SceneGame"));
    frames(1);
    manager = KesAdManager::getInstance();
    ASSERT_NE(manager, nullptr);
    receiver = Scene::create("Receiver")->addComponent<RewardReceiver>();
  }
  // The fraction of a frame is cut off and one frame added, so the whole span has passed: 2.0 s
  // runs 121 frames.
  void seconds(float s) { frames(static_cast<int>(s * kFramesPerSecond) + 1); }
  // Long enough for a load asked for in the last frame or two.
  void waitForLoad() { seconds(HouseAdvertPlayer::kLoadSeconds + 0.1f); }
  // Null while no advert is on screen, so labelOf() may be called only during a show.
  SceneObject* panel() const { return Scene::find("House Adverts/House Advert"); }
  std::string labelOf(const char* child) const {
    return panel()->find(child)->getComponent<Label>()->text;
  }
  bool loadingShown() const { return Scene::find("UI Root/UI_Loading")->activeSelf(); }
  void showVideo() {
    waitForLoad();
    ASSERT_TRUE(manager->Ready_Rewarded());
    // Drops the load events, leaving the test to compare only what the show itself sends.
    heard.clear();
    manager->Show_Rewarded(receiver->gameObject(), "success", "fail");
    frames(1);
    ASSERT_NE(panel(), nullptr);
  }

  KesAdManager* manager = nullptr;
  RewardReceiver* receiver = nullptr;
  Kinds heard;
};

// Looks 0.2 s before the load is due and again about 0.1 s after it, a margin of several frames on
// either side.
TEST_F(HouseAdvertTest, AVideoLoadsAfterAMoment) {
  seconds(HouseAdvertPlayer::kLoadSeconds - 0.2f);
  EXPECT_FALSE(manager->Ready_Rewarded());
  seconds(0.3f);
  EXPECT_TRUE(manager->Ready_Rewarded());
  EXPECT_EQ(heard, (Kinds{AdvertEventKind::RewardedLoaded, AdvertEventKind::InterstitialLoaded}));
  EXPECT_EQ(panel(), nullptr) << "nothing on screen before a show";
}

TEST_F(HouseAdvertTest, AWatchedVideoEarnsThenClosesAndTheNextOneLoads) {
  WorldManager* worlds = WorldManager::getInstance();
  // With a single world there would be no other one to advertise.
  ASSERT_GT(worlds->getCount(), 1);
  // Set before the show, which picks its world with the current one left out.
  GameData::getInstance()->worldMap().setWorkWorldItem(worlds->getItem(0));
  showVideo();
  EXPECT_EQ(heard, Kinds{AdvertEventKind::RewardedStarted});
  EXPECT_TRUE(loadingShown());
  bool aWorld = false;
  // Starts at 1 to skip the world being played; whichever other one the advert picked will do.
  for (int i = 1; i < worlds->getCount(); ++i) {
    aWorld = aWorld || labelOf("Window/lblWorld") == worlds->getItem(i)->getName();
  }
  EXPECT_TRUE(aWorld) << "another world than the one played, not \"" << labelOf("Window/lblWorld") << "\"";
  EXPECT_EQ(labelOf("Countdown/lblCountdown"), std::to_string(HouseAdvertPlayer::kCountdownSeconds));
  seconds(2.0f);
  EXPECT_EQ(labelOf("Countdown/lblCountdown"), std::to_string(HouseAdvertPlayer::kCountdownSeconds - 2));
  EXPECT_EQ(receiver->answers, Answers{});

  // The rest of the countdown, plus 0.2 s for the reward and the close to arrive.
  seconds(HouseAdvertPlayer::kCountdownSeconds - 2.0f + 0.2f);
  EXPECT_EQ(heard, (Kinds{AdvertEventKind::RewardedStarted, AdvertEventKind::RewardEarned,
                          AdvertEventKind::RewardedClosed}));
  // A single answer: the close that follows the reward must not add a "fail".
  EXPECT_EQ(receiver->answers, Answers{"success"});
  EXPECT_EQ(panel(), nullptr) << "the panel goes with its show";
  EXPECT_FALSE(loadingShown());
  EXPECT_FALSE(manager->Ready_Rewarded());
  waitForLoad();
  EXPECT_TRUE(manager->Ready_Rewarded());
}

TEST_F(HouseAdvertTest, TheCloseButtonTappedEarlyClosesWithoutTheReward) {
  showVideo();
  seconds(2.0f);
  // Taps the button's real place on the screen, so the test also covers that touches reach the
  // advert and not the interface beneath it.
  const glm::vec2 close = screenPointOf("House Adverts/House Advert/btnClose");
  // The advert lies over the whole interface, the loading panel included.
  EXPECT_EQ(Scene::find("UI Camera")->getComponent<UICamera>()->raycast(close), panel()->find("btnClose"));
  InputFeed::tap(close);
  frames(3);
  EXPECT_EQ(heard, (Kinds{AdvertEventKind::RewardedStarted, AdvertEventKind::RewardedClosed}));
  EXPECT_EQ(receiver->answers, Answers{"fail"});
  EXPECT_EQ(panel(), nullptr);
  EXPECT_FALSE(loadingShown());
  EXPECT_FALSE(manager->isShow_Rewarded());
  // Runs past the moment the countdown would have ended; a timer still alive would add a second
  // answer.
  seconds(HouseAdvertPlayer::kCountdownSeconds);
  EXPECT_EQ(receiver->answers, Answers{"fail"}) << "the countdown ended with the advert";
}

TEST_F(HouseAdvertTest, AnInterstitialOpensClosesAndIsReplaced) {
  waitForLoad();
  ASSERT_TRUE(manager->Check_Wall());
  heard.clear();
  manager->Show_Wall();
  frames(1);
  EXPECT_NE(panel(), nullptr);
  EXPECT_FALSE(manager->Check_Wall()) << "the shown one is used up";
  // Clicks the button directly, without a screen position, since the early close test already
  // covers the tap.
  panel()->find("btnClose")->getComponent<Button>()->click();
  frames(2);
  EXPECT_EQ(heard, (Kinds{AdvertEventKind::InterstitialOpened, AdvertEventKind::InterstitialClosed}));
  EXPECT_EQ(panel(), nullptr);
  // The next interstitial takes the usual load time after the close, so it is not expected at
  // once.
  waitForLoad();
  EXPECT_TRUE(manager->Check_Wall());
}
}  // namespace
