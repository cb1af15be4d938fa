/*
 * Checks exchanges that bring no usable answer: a refused connection, a server that stays silent
 * and an error status. Each must end in the retry popup with the caller told nothing, since only a
 * completed exchange reaches it.
 */
#include <chrono>

#include "NetworkSceneFixture.h"
#include "StandInServer.h"

namespace {

using Clock = std::chrono::steady_clock;

class NetworkFailures : public NetworkSceneTest {};

TEST_F(NetworkFailures, ARefusedConnectionShowsTheRetryPopupEachTimeOKIsPressed) {
  ServerSettings::current().gameServer = "http://127.0.0.1:" + std::to_string(closedPort()) + "/stovanel/";
  network->send_UserSave("g-1", "DATA", receiver->gameObject(), "cmd_Success", "cmd_Fail");
  EXPECT_TRUE(loadingShown());
  // Each OK sends the request again to the same closed port, so the popup must come back every
  // time.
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
  // Shortened from the usual limit to keep the test quick; the bounds below leave room around this
  // one second.
  ServerSettings::current().totalTimeoutSeconds = 1.0;
  const auto sent = Clock::now();
  network->send_UserLoad("g-1", receiver->gameObject(), "cmd_Got", "cmd_Fail");
  const int framesWaited = finish();
  const double waited = std::chrono::duration<double>(Clock::now() - sent).count();
  EXPECT_EQ(popupContent(), retryText());
  EXPECT_TRUE(receiver->answers.empty());
  EXPECT_GE(waited, 0.9);
  EXPECT_LT(waited, 5.0);
  // The game went on drawing frames all the while the answer did not come.
  EXPECT_GT(framesWaited, 20);
}

TEST_F(NetworkFailures, AnErrorStatusIsAFailedExchange) {
  StandInServer stand;
  // The body is valid JSON, so the status alone causes the failure.
  stand.answerWith("{}", 500);
  ServerSettings::current().gameServer = stand.base();
  network->send_UserSave("g-1", "DATA", receiver->gameObject(), "cmd_Success", "cmd_Fail");
  finish();
  EXPECT_EQ(popupContent(), retryText());
  EXPECT_TRUE(receiver->answers.empty());
}

}  // namespace
