/*
 * Checks a player profile that lives in a folder on disk: its player id, its sign-in, its best
 * scores and its missing push id. Some steps build a DesktopSocial directly and poll it by hand;
 * others install one through start() as the engine's service and go through SocialManager, with a
 * Probe in the scene recording the callbacks. A second profile opened on the same folder stands
 * for the next run of the game.
 */
#include <chrono>
#include <fstream>
#include <thread>

#include "desktop/DesktopSocial.h"
#include "platform/Device.h"
#include "platform/Widgets.h"
#include "services/SocialManager.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {

using namespace std::chrono_literals;

// The desktop's local player profile behind the social manager.
class DesktopSocialTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    assets.write("scenes/SocialScene.json", R"({"name": "SocialScene", "objects": [
      {"name": "Managers", "children": [{"name": "Social", "behaviours": [{"type": "SocialManager"}]}]},
      {"name": "UI Root", "layer": "UI"},
      {"name": "Receiver", "behaviours": [{"type": "Probe"}]}
    ]})");
    folder = assets.dir() / "data";
    std::filesystem::create_directories(folder);
  }
  // A desktop profile in the test's data folder as the engine's service, and the scene.
  DesktopSocial& start(std::chrono::milliseconds wait = 0ms) {
    // The reference is taken before the move, because install() takes over the pointer and leaves
    // `made` empty. It is good only as long as that service exists.
    auto made = std::make_unique<DesktopSocial>(folder, wait);
    DesktopSocial& service = *made;
    Social::install(std::move(made));
    EXPECT_TRUE(engine->loadScene("SocialScene"));
    frames(1);
    return service;
  }
  Probe* receiver() const { return Scene::find("Receiver")->getComponent<Probe>(); }
  // Plays one whole run: the profile is destroyed on return, so two calls can agree on an id only
  // through what the folder holds.
  std::string playerIdOnce() {
    DesktopSocial profile(folder, 0ms);
    profile.connect();
    profile.poll();
    return profile.playerId();
  }

  std::filesystem::path folder;
};

TEST_F(DesktopSocialTest, ThePlayerIdIsMadeOnceAndKeptUntilTheProfileIsDamaged) {
  const std::string first = playerIdOnce();
  EXPECT_EQ(first.rfind("desktop-", 0), 0u) << first;
  EXPECT_EQ(playerIdOnce(), first) << "the next run is the same player";

  // The temporary stream closes at the end of the statement, so the broken text is on disk before
  // the next profile reads it.
  std::ofstream(folder / DesktopSocial::kProfileFileName, std::ios::trunc) << "{ damaged";
  const std::string made = playerIdOnce();
  EXPECT_FALSE(made.empty());
  EXPECT_NE(made, first);
  EXPECT_EQ(playerIdOnce(), made) << "the new profile was written whole";
  std::ifstream aside(folder / (std::string(DesktopSocial::kProfileFileName) + ".damaged"));
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(aside), {}), "{ damaged") << "the damaged one kept aside";
}

TEST_F(DesktopSocialTest, SignInSucceedsAfterAShortWaitWithoutHoldingTheFrames) {
  // The wait runs on the real clock, not on frames: one frame passes well inside the 150 ms, then
  // a real sleep of 200 ms outlasts it and the next frame delivers the answer.
  DesktopSocial& service = start(150ms);
  SocialManager* social = SocialManager::getInstance();
  Device::setPlatform(RuntimePlatform::Android);
  EXPECT_EQ(social->getUserID(), "");
  ASSERT_TRUE(social->login(receiver()->gameObject(), "cmd_Ping", "cmd_Text"));
  EXPECT_EQ(social->getState(), SocialState::CONNECTING);
  frames(1);
  EXPECT_EQ(receiver()->calls, 0);
  std::this_thread::sleep_for(200ms);
  frames(1);
  EXPECT_EQ(receiver()->calls, 1);
  EXPECT_TRUE(social->isLogin());
  EXPECT_EQ(social->getUserID(), service.playerId());
  EXPECT_TRUE(GameData::getInstance()->history().isSocialLogin());
  Device::setPlatform(RuntimePlatform::LinuxEditor);
}

TEST_F(DesktopSocialTest, LeaderboardsKeepTheBestScoreAcrossRunsAndOpenAsAScreenOfTheGame) {
  {
    DesktopSocial& service = start();
    // 9 replaces 5, and the later 3 must not replace 9.
    for (std::int64_t score : {5, 9, 3}) {
      SocialManager::getInstance()->rankingData("LB_TOUCHCOUNT", score);
    }
    // This score is larger than 32 bits can hold, so a narrower type on the way to the file or the
    // label would change it.
    SocialManager::getInstance()->rankingData("LB_GOLDTOTAL", std::int64_t{12345678901});
    EXPECT_EQ(service.best("LB_TOUCHCOUNT"), 9);
  }
  // The block above ended only a reference, not the installed service. The scores found here were
  // therefore stored without waiting for the first profile to be destroyed.
  DesktopSocial again(folder, 0ms);
  EXPECT_EQ(again.best("LB_TOUCHCOUNT"), 9);
  EXPECT_EQ(again.best("LB_GOLDTOTAL"), 12345678901);
  EXPECT_EQ(again.best("LB_PLAYTIME"), std::nullopt);

  // This profile is not the installed service, so the test drives it by hand; with no wait to sit
  // out, one poll is enough.
  again.connect();
  again.poll();
  again.showLeaderboard("LB_GOLDTOTAL");
  SceneObject* board = Scene::find("Leaderboard LB_GOLDTOTAL");
  ASSERT_NE(board, nullptr);
  EXPECT_EQ(board->find("Window/lblBoard")->getComponent<Label>()->text, "모은 골드") << "the game's name of the board";
  EXPECT_EQ(board->find("Window/Row/lblScore")->getComponent<Label>()->text, "12,345,678,901골드");
  EXPECT_EQ(board->find("Window/Row/lblName")->getComponent<Label>()->text, again.displayName());
  EXPECT_EQ(again.displayName().find("desktop-"), std::string::npos) << "a readable name, not the player id";
  EXPECT_FALSE(again.displayName().empty());
  board->find("Window/btnClose")->getComponent<Button>()->click();
  frames(1);
  EXPECT_EQ(Scene::find("Leaderboard LB_GOLDTOTAL"), nullptr);
}

TEST_F(DesktopSocialTest, ADesktopHasNoPushIdSoItsRetrievalEndsInNOID) {
  start();
  Device::setPlatform(RuntimePlatform::Android);
  SocialManager* social = SocialManager::getInstance();
  social->ready_PushNotification(receiver()->gameObject(), "cmd_Ping", "cmd_Text");
  frames(1);
  EXPECT_EQ(social->getPushID(), "NOID");
  EXPECT_EQ(social->mn_PushState, PUSHSTATE::FAIL);
  EXPECT_EQ(receiver()->lastText, "") << "the failure method takes no argument";
  Device::setPlatform(RuntimePlatform::LinuxEditor);
  // No frame runs before the check, so the answer has to come inside the call. The count spans
  // both requests, so it also shows that the failed one did not reach cmd_Ping.
  social->ready_PushNotification(receiver()->gameObject(), "cmd_Ping", "cmd_Text");
  EXPECT_EQ(receiver()->calls, 1) << "the development platform answers at once";
}

}  // namespace
