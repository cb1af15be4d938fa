/*
 * Sends save, load, coupon and push requests through the network manager to a real server process
 * and checks which answer reaches the receiver. A test starts a request and then calls heard(),
 * which runs frames until the loading panel is off and takes the answers out of the receiver. The
 * server and the admin commands work on the same SQLite database, so a test can prepare or inspect
 * what is stored beside the requests.
 */
#include <memory>

#include "NetworkSceneFixture.h"
#include "ServerProcess.h"
#include "core/ServerEnvelope.h"
#include "stovanel/BuildSettings.h"

namespace {

// The game's requests against a real stovanel-server on a fresh SQLite database.
class NetworkServer : public NetworkSceneTest {
 protected:
  void SetUp() override {
    // The base set-up comes first because it copies the addresses that are overwritten below; its
    // TearDown puts that copy back.
    NetworkSceneTest::SetUp();
    database = "sqlite:" + (assets.dir() / "server" / "server.sqlite").string();
    server = std::make_unique<ServerProcess>(database);
    ServerSettings::current().gameServer = server->url() + "/stovanel/";
    ServerSettings::current().couponServer = server->url() + "/coupon/v2/";
  }
  void TearDown() override {
    server.reset();
    NetworkSceneTest::TearDown();
  }
  std::vector<std::string> heard() {
    finish();
    // Taking the answers leaves the list empty, so each call reports only what came since the last
    // one, and a doubled answer shows as a second entry.
    return std::exchange(receiver->answers, {});
  }

  std::string database;
  std::unique_ptr<ServerProcess> server;
};

TEST_F(NetworkServer, ABackupComesBackWhenLoaded) {
  SceneObject* to = receiver->gameObject();
  const std::string document = "eyJHT0xEIjoxMDAwfQ==+/";
  network->send_UserSave("g-1", document, to, "success", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"success"});
  network->send_UserLoad("g-1", to, "cmd_Got", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"got:" + document});
  EXPECT_FALSE(popupShown());
}

// The load's answer limit leaves room for every save the server takes.
TEST_F(NetworkServer, TheLargestSaveTheServerTakesComesBackWhenLoaded) {
  const std::size_t largestBody = static_cast<std::size_t>(BuildSettings::ServerMaxBodyBytes);
  // Measures the body after sealing and escaping, since the limit applies to that length and not
  // to the save's own.
  const auto body = [](std::size_t saveBytes) {
    const std::string json = R"({"USERID":"g-1","SAVEDATA":")" + std::string(saveBytes, 'a') + "\"}";
    return "data=" + HttpTransfer::escape(ServerEnvelope::seal(json));
  };
  // The longest save whose request body the server still takes.
  std::size_t fits = 0;
  std::size_t over = largestBody;
  // Bisection: `fits` is a size that was accepted, `over` one taken to be too large, and they end
  // as neighbours. From 0 and 10 the first probe is 5; if it fits, the range becomes 5 to 10 and
  // the next probe is 7.
  while (over - fits > 1) {
    const std::size_t middle = (fits + over) / 2;
    (body(middle).size() <= largestBody ? fits : over) = middle;
  }
  const std::string document(fits, 'a');
  SceneObject* to = receiver->gameObject();
  network->send_UserSave("g-1", document, to, "success", "fail");
  ASSERT_EQ(heard(), std::vector<std::string>{"success"});
  network->send_UserLoad("g-1", to, "cmd_Got", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"got:" + document});
  EXPECT_FALSE(popupShown());
}

TEST_F(NetworkServer, RefusalsReachTheFailurePath) {
  SceneObject* to = receiver->gameObject();
  network->send_UserLoad("nobody", to, "cmd_Got", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"fail"});
  network->send_UserSave("", "DATA", to, "success", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"fail"});
  EXPECT_FALSE(popupShown());
}

TEST_F(NetworkServer, ACouponIsGrantedOnceAndItsRefusalShown) {
  // The coupon goes into the database while the server is already running on it; the text after
  // the code is what the grant hands to cmd_Got.
  ASSERT_EQ(runAdmin(database, {"coupon", "add", "GOLD10", "GOLD|10"}).exitCode, 0);
  SceneObject* to = receiver->gameObject();
  network->send_Coupon("g-1", "GOLD10", to, "cmd_Got", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"got:GOLD|10"});
  EXPECT_FALSE(popupShown());
  network->send_Coupon("g-1", "GOLD10", to, "cmd_Got", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"fail"});
  EXPECT_EQ(popupContent(), KesLocal::get("이미 사용한 쿠폰 입니다."));
  EXPECT_EQ(popupText("lblTitle"), KesLocal::get("쿠폰"));
}

TEST_F(NetworkServer, PushIdsAreRegisteredAndRemoved) {
  SceneObject* to = receiver->gameObject();
  network->send_PushRegist("push-1", "Korean", to, "success", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"success"});
  network->send_PushUnRegist("push-1", to, "success", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"success"});
}

TEST_F(NetworkServer, ABackupSentWhileTheServerIsDownCompletesOnceAfterItIsBack) {
  SceneObject* to = receiver->gameObject();
  server->stop();
  network->send_UserSave("g-1", "DOCUMENT", to, "success", "fail");
  finish();
  // The failed attempt has given the receiver nothing yet. The exact match on one "success" below
  // would also catch a "fail" sent at this point.
  ASSERT_EQ(popupContent(), retryText());
  server->start();
  pressOK();
  EXPECT_EQ(heard(), std::vector<std::string>{"success"});
  // Leaves time for a second answer or a late popup to turn up.
  frames(30);
  EXPECT_TRUE(receiver->answers.empty());
  EXPECT_FALSE(popupShown());
  const auto versions = runAdmin(database, {"backup", "list", "g-1"});
  // One header line and one kept version.
  EXPECT_EQ(std::count(versions.output.begin(), versions.output.end(), '\n'), 2) << versions.output;
  network->send_UserLoad("g-1", to, "cmd_Got", "fail");
  EXPECT_EQ(heard(), std::vector<std::string>{"got:DOCUMENT"});
}

}  // namespace
