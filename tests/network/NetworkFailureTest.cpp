#include <chrono>
#include <functional>

#include "NetworkSceneFixture.h"
#include "StandInServer.h"
#include "core/ServerEnvelope.h"

namespace {

using Clock = std::chrono::steady_clock;

class NetworkFailures : public NetworkSceneTest {
 protected:
  // Runs frames for `seconds` of real time; whether `shown` held at any of them.
  bool shownWithin(double seconds, const std::function<bool()>& shown) {
    // False is certain only after the full time, so each check that nothing appears costs all of
    // its seconds.
    const auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
      frames(1);
      if (shown()) {
        return true;
      }
    }
    return false;
  }
};

TEST_F(NetworkFailures, ARefusedConnectionShowsTheRetryPopupEachTimeOKIsPressed) {
  ServerSettings::current().gameServer = "http://127.0.0.1:" + std::to_string(closedPort()) + "/stovanel/";
  network->send_UserSave("g-1", "DATA", receiver->gameObject(), "success", "fail");
  EXPECT_TRUE(loadingShown());
  // One send and three presses of OK make four failed exchanges; the last is run out by the
  // finish() after the loop.
  for (int attempt = 0; attempt < 3; ++attempt) {
    finish();
    EXPECT_EQ(popupContent(), retryText()) << attempt;
    EXPECT_EQ(popupText("lblTitle"), KesLocal::get("네트워크"));
    pressOK();
  }
  finish();
  // The player cannot give up, and the caller never hears of a failed exchange.
  EXPECT_TRUE(receiver->answers.empty());
}

TEST_F(NetworkFailures, AServerThatNeverAnswersEndsInTheRetryPopupWhileFramesGoOn) {
  SilentServer silent;
  ServerSettings::current().gameServer = silent.base();
  ServerSettings::current().totalTimeoutSeconds = 1.0;
  const auto sent = Clock::now();
  network->send_UserLoad("g-1", receiver->gameObject(), "cmd_Got", "fail");
  const int framesWaited = finish();
  const double waited = std::chrono::duration<double>(Clock::now() - sent).count();
  EXPECT_EQ(popupContent(), retryText());
  EXPECT_TRUE(receiver->answers.empty());
  // The lower bound shows that the request really waited for its limit of 1 second; both bounds
  // leave room for timing.
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 5.0);
  // The game went on drawing frames all the while the answer did not come.
  EXPECT_GT(framesWaited, 20);
}

TEST_F(NetworkFailures, AnErrorStatusIsAFailedExchange) {
  StandInServer stand;
  // The body is unsealed as well, so the retry text rather than the data error shows that the
  // status is judged first.
  stand.answerWith("{}", 500);
  ServerSettings::current().gameServer = stand.base();
  network->send_UserSave("g-1", "DATA", receiver->gameObject(), "success", "fail");
  finish();
  EXPECT_EQ(popupContent(), retryText());
  EXPECT_TRUE(receiver->answers.empty());
}

// Nothing waits for a push request sent with no receiver: however it ends, it shows no
// loading panel and no popup.
TEST_F(NetworkFailures, APushRequestWithNoReceiverEndsQuietly) {
  StandInServer stand;
  ServerSettings::current().gameServer = stand.base();
  const std::function<void()> sends[] = {
      [&] { network->send_PushRegist("p-1", "Korean", nullptr, {}, {}); },
      [&] { network->send_PushUnRegist("p-1", nullptr, {}, {}); },
  };
  const struct {
    const char* what;
    std::string body;
    int status;
  } answers[] = {
      {"an error status", "{}", 500},
      {"a damaged answer", "not sealed", 200},
      {"a refusal", ServerEnvelope::seal(R"({"RESULT":1,"MESSAGE":"x"})"), 200},
      {"an answer too large", std::string(HttpTransfer::kAnswerBytes + 1, 'x'), 200},
  };
  for (const auto& send : sends) {
    for (const auto& a : answers) {
      stand.answerWith(a.body, a.status);
      const std::size_t before = stand.received().size();
      send();
      EXPECT_FALSE(loadingShown()) << a.what;
      EXPECT_FALSE(shownWithin(0.5, [&] { return popupShown() || loadingShown(); })) << a.what;
      // One request more, and no second within the half second: the push request did go out and
      // was not repeated.
      EXPECT_EQ(stand.received().size(), before + 1) << a.what;
    }
  }
  ServerSettings::current().gameServer = "http://127.0.0.1:" + std::to_string(closedPort()) + "/stovanel/";
  network->send_PushRegist("p-1", "Korean", nullptr, {}, {});
  EXPECT_FALSE(shownWithin(0.5, [&] { return popupShown() || loadingShown(); })) << "no connection";
}

TEST_F(NetworkFailures, AQuietRequestLeavesTheRequestAScreenWaitsForAlone) {
  StandInServer stand;
  stand.answerWith(ServerEnvelope::seal(R"({"RESULT":0,"MESSAGE":""})"));
  SilentServer silent;
  ServerSettings::current().totalTimeoutSeconds = 2.0;
  ServerSettings::current().gameServer = stand.base();
  network->send_UserSave("g-1", "DATA", receiver->gameObject(), "success", "fail");
  // Changed between the two sends, so the save goes to the server that answers and the push
  // request to the silent one. If the second disturbed the first, the save's success would not
  // arrive.
  ServerSettings::current().gameServer = silent.base();
  network->send_PushRegist("p-1", "Korean", nullptr, {}, {});
  finish();
  EXPECT_EQ(receiver->answers, std::vector<std::string>{"success"});
  EXPECT_FALSE(popupShown());
}

}  // namespace
