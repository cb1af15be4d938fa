// Coupons typed into the world map's dialog, redeemed at a real stovanel-server.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>

#include "LossyProxy.h"
#include "ServerProcess.h"
#include "catalog/TutorialManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"
#include "platform/ServerSettings.h"
#include "platform/Widgets.h"
#include "scenes/SceneWorld.h"
#include "support/EngineFixture.h"
#include "support/ScriptedSocial.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {

// Gives each test its own server process and the world map loaded against it. redeem() and
// waitForAnswer() drive the dialog frame by frame, so what they leave behind, be it gold, a popup
// or an open dialog, can be read right after them.
class MapCoupons : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // A copy of the addresses, put back in TearDown(), so that later tests do not inherit those of
    // a server that is gone.
    saved = ServerSettings::current();
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    Device::setPlatform(RuntimePlatform::Android);
    database = "sqlite:" + (assets.dir() / "server" / "server.sqlite").string();
    server = std::make_unique<ServerProcess>(database);
    ServerSettings::current().gameServer = server->url() + "/stovanel/";
    ServerSettings::current().couponServer = server->url() + "/coupon/v2/";
    ScriptedSocial::install().signedInAlready();
    ASSERT_TRUE(engine->loadScene("SceneWorld"));
    for (TutorialItem& item : TutorialManager::getInstance()->mlst_Tutorials) {
      item.mbln_Complete = true;
    }
    frames(2);
  }
  void TearDown() override {
    // The server goes before the base class's TearDown(), since its database lies under
    // assets.dir().
    server.reset();
    ServerSettings::current() = saved;
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    EngineTest::TearDown();
  }
  // Opens the coupon dialog, types `code` and sends it; runs until the answer is in.
  void redeem(const std::string& code) {
    SceneWorld* map = SceneWorld::getInstance();
    map->cmd_Coupon_Open();
    frames(1);
    ASSERT_TRUE(UIManager::getInstance()->isShow("UI_Coupon"));
    Scene::find("UI Root/UI_Coupon/Input")->getComponent<InputField>()->setValue(code);
    map->cmd_Coupon_Use();
    waitForAnswer();
  }
  // Runs frames until the request under way has its answer.
  void waitForAnswer() {
    // The loading panel stands for the request under way, and one more frame runs after it has
    // gone. If no answer comes within 20 seconds the loop just ends, and the test fails on the
    // checks that follow instead of hanging.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    frames(1);
    while (Scene::find("UI Root/UI_Loading")->activeSelf() && std::chrono::steady_clock::now() < deadline) {
      frames(1);
    }
    frames(1);
  }
  static std::string popupContent() {
    return Scene::find("UI Root/UI_PopupOK/lblContent")->getComponent<Label>()->text;
  }
  void addCoupon(const std::string& code, const std::string& reward) {
    ASSERT_EQ(runAdmin(database, {"coupon", "add", code, reward}).exitCode, 0);
  }

  ServerSettings::Addresses saved;
  std::string database;
  std::unique_ptr<ServerProcess> server;
};

TEST_F(MapCoupons, EachRewardIsGrantedAndTheDialogCloses) {
  addCoupon("GOLD5000", "GOLD|5000");
  addCoupon("GOLDUP", "GOLDUP|200|600");
  addCoupon("WORLD4", "WORLD|4");
  GameData* data = GameData::getInstance();
  const std::int64_t gold = data->getGold();
  const std::int64_t total = data->getGoldTotal();
  redeem("GOLD5000");
  EXPECT_EQ(data->getGold(), gold + 5000);
  EXPECT_EQ(data->getGoldTotal(), total + 5000);
  EXPECT_EQ(popupContent(), "쿠폰을 사용하여 골드를 획득 했습니다.\n\n 5,000골드");
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_Coupon"));
  PopupManager::getInstance()->cmd_OK();

  // A buff of 50 percent for 30 seconds runs first, to tell replacing from adding: adding would
  // give 250 percent and 630 seconds, not 200 and 600. The tolerance of one second covers the time
  // the frames take.
  data->buffs().setGoldUp(50.0f, 30.0f);
  redeem("GOLDUP");
  EXPECT_FLOAT_EQ(data->buffs().getGoldUpPercent(), 200.0f);
  EXPECT_NEAR(data->buffs().getGoldUpRemainTime(), 600.0f, 1.0f) << "the coupon's buff replaces the running one";
  PopupManager::getInstance()->cmd_OK();

  WorldItem* world = WorldManager::getInstance()->getItem(4);
  // Closed by hand first, or a world already open would pass the check without the coupon.
  world->mbln_Open = false;
  redeem("WORLD4");
  EXPECT_TRUE(world->mbln_Open);
  EXPECT_EQ(popupContent(), "쿠폰을 사용하여 월드를 오픈 했습니다.\n\n " + KesLocal::get(world->getName()));
  EXPECT_FALSE(Scene::find("UI Root/WorldScroll/Scroll View/Grid/World_04/Lock")->activeSelf());
}

TEST_F(MapCoupons, ACouponWhoseAnswerIsLostIsPaidOnceWhenSentAgain) {
  addCoupon("LOST5000", "GOLD|5000");
  LossyProxy proxy(server->port());
  // Only coupon requests take the way through the proxy, so forwarded() counts these alone.
  ServerSettings::current().couponServer = proxy.url() + "/coupon/v2/";
  GameData* data = GameData::getInstance();
  const std::int64_t gold = data->getGold();

  // The server redeems the coupon; its answer never reaches the game.
  proxy.dropNextAnswer();
  redeem("LOST5000");
  EXPECT_EQ(proxy.forwarded(), 1);
  EXPECT_EQ(data->getGold(), gold);
  EXPECT_EQ(popupContent(), KesLocal::get("통신을 실패 했습니다."));
  // The popup's OK sends the same request again: the server knows it and pays it.
  PopupManager::getInstance()->cmd_OK();
  waitForAnswer();
  // The resend is a second answer from the server, yet the gold rises by 5,000 in all, because the
  // first answer was never seen by the game.
  EXPECT_EQ(proxy.forwarded(), 2);
  EXPECT_EQ(data->getGold(), gold + 5000);
  EXPECT_EQ(popupContent(), "쿠폰을 사용하여 골드를 획득 했습니다.\n\n 5,000골드");
  PopupManager::getInstance()->cmd_OK();

  // The same code typed again is answered with that paying answer once more: nothing more is paid.
  proxy.replayNextAnswer();
  redeem("LOST5000");
  // The count stays at 2 because the proxy gave its stored answer. The game therefore has to
  // recognise by itself an answer it has already paid; otherwise the gold would have risen by
  // 10,000.
  EXPECT_EQ(proxy.forwarded(), 2) << "the replayed answer never reached the server";
  EXPECT_EQ(data->getGold(), gold + 5000);
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_Coupon")) << "no reward: the dialog stays open";
  PopupManager::getInstance()->cmd_OK();
  // And the server, asked for real, says it is used.
  redeem("LOST5000");
  EXPECT_EQ(data->getGold(), gold + 5000);
  EXPECT_EQ(popupContent(), KesLocal::get("이미 사용한 쿠폰 입니다."));
}

TEST_F(MapCoupons, ACouponWaitingWhenTheGameClosedIsPaidWhenTypedAgain) {
  const std::string store = (assets.dir() / "preferences.sqlite").string();
  // A store on file, so that closing and opening it again keeps what was written, as a restart of
  // the game would.
  ASSERT_TRUE(Preferences::open(store));
  addCoupon("CLOSED", "GOLD|700");
  LossyProxy proxy(server->port());
  ServerSettings::current().couponServer = proxy.url() + "/coupon/v2/";
  proxy.dropNextAnswer();
  redeem("CLOSED");
  EXPECT_EQ(popupContent(), KesLocal::get("통신을 실패 했습니다."));
  // The game is closed with the retry popup up, and started again on the same store.
  Preferences::close();
  ASSERT_TRUE(Preferences::open(store));
  EXPECT_THAT(Preferences::store()->getString("PendingRequests").value_or(""),
              ::testing::HasSubstr("CLOSED")) << "the waiting redemption is on the store";
  ASSERT_TRUE(engine->loadScene("SceneWorld"));
  frames(2);
  // Read after the scene is loaded again, so the 700 is measured from the amount the restarted
  // game has.
  GameData* data = GameData::getInstance();
  const std::int64_t gold = data->getGold();
  redeem("CLOSED");
  // One request before the closing and one after it: the server is asked again and gives the
  // reward it had already booked.
  EXPECT_EQ(proxy.forwarded(), 2);
  EXPECT_EQ(data->getGold(), gold + 700) << "the redemption the server made before is paid";
  PopupManager::getInstance()->cmd_OK();
  redeem("CLOSED");
  EXPECT_EQ(data->getGold(), gold + 700);
  EXPECT_EQ(popupContent(), KesLocal::get("이미 사용한 쿠폰 입니다."));
}

TEST_F(MapCoupons, ARefusedCodeLeavesTheDialogOpenForAnotherTry) {
  redeem("NOSUCH");
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_Coupon"));
  EXPECT_TRUE(PopupManager::getInstance()->isShow()) << "the server's message is shown";
}

TEST_F(MapCoupons, AnUnreadableRewardClosesTheDialogAndGivesNothing) {
  GameData* data = GameData::getInstance();
  const std::int64_t gold = data->getGold();
  SceneWorld* map = SceneWorld::getInstance();
  map->cmd_Coupon_Open();
  frames(1);
  // The rewards go straight to the success handler, without a server: no amount, a negative
  // amount, world 99, a buff lacking its second number, and an unknown kind. The dialog is opened
  // once, so the first reward shows it closing and the rest show that it stays closed.
  for (const char* reward : {"GOLD|", "GOLD|-5", "WORLD|99", "GOLDUP|200", "HAT|1"}) {
    map->couponUseSuccess(reward);
    EXPECT_EQ(data->getGold(), gold) << reward;
    EXPECT_FALSE(UIManager::getInstance()->isShow("UI_Coupon")) << reward;
    EXPECT_FALSE(PopupManager::getInstance()->isShow()) << reward;
  }
}

}  // namespace
