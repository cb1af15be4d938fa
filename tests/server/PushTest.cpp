/*
 * Registers and unregisters push ids through the game's pages of a running server, then checks
 * what was stored through the admin tool's device counts.
 */
#include "ServerFixture.h"

namespace {

class PushIds : public ServerFixture {
 protected:
  std::optional<int> call(const std::string& page, const Json& body) {
    GameClient game = client();
    const auto answer = game.post("/stovanel/" + page, body);
    return answer ? KesJson::getInt(*answer, "RESULT") : std::nullopt;
  }
  std::string counts() {
    const auto run = admin({"push", "count"});
    EXPECT_EQ(run.exitCode, 0);
    return run.output;
  }
};

TEST_P(PushIds, RegisterAndUnregister) {
  EXPECT_EQ(call("pushregist.php", {{"PUSHID", "a"}, {"REGION", "Korean"}, {"PLATFORM", "AOS"}}), 0);
  EXPECT_EQ(call("pushregist.php", {{"PUSHID", "b"}, {"REGION", "English"}, {"PLATFORM", "IOS"}}), 0);
  // Registering again moves the device, it does not add one.
  EXPECT_EQ(call("pushregist.php", {{"PUSHID", "a"}, {"REGION", "English"}, {"PLATFORM", "AOS"}}), 0);
  // Device a has left Korean for English and no empty Korean row remains, so ALL is 2, not 3.
  EXPECT_EQ(counts(),
            "PLATFORM\tREGION\tDEVICES\nAOS\tEnglish\t1\nIOS\tEnglish\t1\nALL\t-\t2\n");

  EXPECT_EQ(call("pushunregist.php", {{"PUSHID", "a"}}), 0);
  // An id that was never registered is answered like a real one, so a client may repeat the call.
  EXPECT_EQ(call("pushunregist.php", {{"PUSHID", "never registered"}}), 0);
  EXPECT_EQ(counts(), "PLATFORM\tREGION\tDEVICES\nIOS\tEnglish\t1\nALL\t-\t1\n");
}

TEST_P(PushIds, IncompleteRegistrationsAreRefused) {
  // In turn: no PLATFORM, an empty PUSHID and a PLATFORM outside the accepted ones.
  const Json bad[] = {
      {{"PUSHID", "a"}, {"REGION", "Korean"}},
      {{"PUSHID", ""}, {"REGION", "Korean"}, {"PLATFORM", "AOS"}},
      {{"PUSHID", "a"}, {"REGION", "Korean"}, {"PLATFORM", "WINDOWS"}},
  };
  for (const auto& body : bad) EXPECT_EQ(call("pushregist.php", body), 1) << body.dump();
  EXPECT_EQ(call("pushunregist.php", Json::object()), 1);
  // With no devices the ALL row is still printed.
  EXPECT_EQ(counts(), "PLATFORM\tREGION\tDEVICES\nALL\t-\t0\n");
}

STOVANEL_ON_BOTH_DATABASES(PushIds);

}  // namespace
