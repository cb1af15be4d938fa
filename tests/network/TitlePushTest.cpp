// The title's push registration as an Android phone makes it at every start: the real
// scene file, a scripted push id, and a server that is not there or a stand-in one.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <functional>

#include "StandInServer.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "core/ServerEnvelope.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/ServerSettings.h"
#include "services/GameListManager.h"
#include "core/ServerEnvelope.h"
#include "support/EngineFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UiTaps.h"

namespace {

class TitlePush : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    saved = ServerSettings::current();
    Device::setPlatform(RuntimePlatform::Android);
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    InputFeed::setScreenSize(720, 1280);
    social = &ScriptedSocial::install();
  }
  void TearDown() override {
    EXPECT_THAT(engine->unansweredCalls(), testing::IsEmpty()) << "calls that no behaviour answers";
    ServerSettings::current() = saved;
    EngineTest::TearDown();
  }
  // Starts the title with push on or off and gives the push id once the title asks.
  void startTitle(bool push) {
    GameData::getInstance()->settings().setPushService(push);
    GameData::getInstance()->save();
    GameData::resetForNewGame();
    ASSERT_TRUE(engine->loadScene("SceneLobby"));
    ASSERT_TRUE(runUntil([&] { return social->pushRequests == 1; }, 10.0)) << "the title asks for the push id";
    social->givePushId("device-push-id-0001");
  }
  // Runs frames until `done` holds or `seconds` of real time have passed; whether it held.
  bool runUntil(const std::function<bool()>& done, double seconds) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      frames(1);
    }
    return done();
  }
  static bool retryShown() { return PopupManager::getInstance()->isShow(); }
  static bool loadingShown() { return UIManager::getInstance()->getUI("UI_Loading")->activeSelf(); }

  ServerSettings::Addresses saved;
  ScriptedSocial* social = nullptr;
};

// Push on (a registration) and off (a removal): nothing waits for either.
class TitlePushEither : public TitlePush, public testing::WithParamInterface<bool> {};

TEST_P(TitlePushEither, WithTheServerUnreachableStartStillLeadsToTheMap) {
  ServerSettings::current().gameServer = "http://127.0.0.1:" + std::to_string(closedPort()) + "/stovanel/";
  startTitle(GetParam());
  // A refused connection ends within a few frames; a popup or the loading panel would be up by then.
  EXPECT_FALSE(runUntil([] { return retryShown() || loadingShown(); }, 1.0));
  InputFeed::tap(screenPointOf("UI Root/btnStart"));
  frames(3);
  EXPECT_EQ(Scene::activeSceneName(), "SceneWorld");
}

// So a registration or removal that failed before is sent again at the next start.
TEST_P(TitlePushEither, EveryStartTellsTheServerWhetherPushIsOn) {
  StandInServer stand;
  stand.answerWith(ServerEnvelope::seal(R"({"RESULT":0,"MESSAGE":""})"));
  ServerSettings::current().gameServer = stand.base();
  startTitle(GetParam());
  ASSERT_TRUE(runUntil([&] { return !stand.received().empty(); }, 10.0));
  const char* json = GetParam() ? R"({"PUSHID":"device-push-id-0001","REGION":"Korean","PLATFORM":"AOS"})"
                                : R"({"PUSHID":"device-push-id-0001"})";
  EXPECT_EQ(stand.received(), std::vector<std::string>{ServerEnvelope::seal(json)});
  EXPECT_FALSE(loadingShown());
}

// The recommended games are asked for at the title, as quietly as the push id is told.
TEST_F(TitlePush, TheTitleLoadsTheRecommendedGamesWithoutRaisingAnything) {
  StandInServer promo;
  promo.answerWith(R"({"list":[{"AppName":"Block Tower","Package":"com.fernwick.blocks","Icon":"","Featured":"2","Result":1}]})");
  ServerSettings::current().promoServer = promo.base();
  startTitle(true);
  GameListManager* games = GameListManager::getInstance();
  ASSERT_NE(games, nullptr);
  ASSERT_TRUE(runUntil([&] { return games->countTocList() == 1; }, 10.0)) << "the list arrives";
  EXPECT_EQ(games->getTocList(0)->mstr_Name, "Block Tower");
  EXPECT_FALSE(retryShown());
  EXPECT_FALSE(loadingShown());
}

TEST_F(TitlePush, WithTheRecommendedGamesUnreachableTheTitleRaisesNothing) {
  ServerSettings::current().promoServer = "http://127.0.0.1:" + std::to_string(closedPort()) + "/";
  startTitle(true);
  EXPECT_FALSE(runUntil([] { return retryShown() || loadingShown(); }, 1.0));
  EXPECT_EQ(GameListManager::getInstance()->countTocList(), 0);
}

INSTANTIATE_TEST_SUITE_P(PushOnOrOff, TitlePushEither, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "On" : "Off"; });

}  // namespace
