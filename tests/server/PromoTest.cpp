#include "OperatorInputCases.h"
#include "ServerFixture.h"

namespace {

// Both queries end in an open User=, so the player's id has to be appended first and further
// parameters after it.
constexpr const char* kListFor = "Type=GetList_V2&ID=fernwick&MyPackage=m.fernwick.stovanel&User=";
constexpr const char* kRewardFor = "Type=SetPoint&ID=fernwick&MyPackage=m.fernwick.stovanel&User=";

class CrossPromotion : public ServerFixture {
 protected:
  void SetUp() override {
    ServerFixture::SetUp();
    // GTEST_SKIP in the base only returns from the base's SetUp. Without this check the code would
    // go on to admin(), which needs the database that was never created.
    if (IsSkipped()) return;
    for (const auto& arguments : std::vector<std::vector<std::string>>{
             {"game", "add", "com.fernwick.knives", "Knife Hit", "http://127.0.0.1/k.png", "--featured"},
             {"game", "add", "com.fernwick.blocks", "Block Tower", "http://127.0.0.1/b.png"},
             // The game itself is in the list for the other games, never for itself.
             {"game", "add", "m.fernwick.stovanel", "Stovanel", "http://127.0.0.1/s.png"},
         }) {
      ASSERT_EQ(admin(arguments).exitCode, 0);
    }
  }
  // Gives the Result code, or none when there is no answer or no Result in it, which matches no
  // expected code.
  std::optional<int> reward(const std::string& user, const std::string& package) {
    GameClient game = client();
    const auto answer = game.get(kRewardFor + user + "&Package=" + package);
    return answer ? KesJson::getInt(*answer, "Result") : std::nullopt;
  }
};

TEST_P(CrossPromotion, ListsTheRecommendedGamesMarkedForThePlayer) {
  EXPECT_EQ(reward("g-1", "com.fernwick.blocks"), 1);
  GameClient game = client();
  const auto list = game.get(std::string(kListFor) + "g-1");
  ASSERT_TRUE(list);
  // Result is 1 while a reward can still be had and 0 once it is taken: g-1 was rewarded for
  // blocks above, so that row has 0. A game added with --featured has Featured "2", the others
  // "0".
  const Json expected = Json::parse(R"({"list":[
    {"AppName":"Knife Hit","Package":"com.fernwick.knives","Icon":"http://127.0.0.1/k.png","Featured":"2","Result":1},
    {"AppName":"Block Tower","Package":"com.fernwick.blocks","Icon":"http://127.0.0.1/b.png","Featured":"0","Result":0}]})");
  EXPECT_EQ(*list, expected);
  // Another player has not been rewarded for anything.
  const auto other = game.get(std::string(kListFor) + "g-2");
  ASSERT_TRUE(other);
  EXPECT_EQ((*other)["list"][1]["Result"], 1);
}

TEST_P(CrossPromotion, RewardsAnInstallOnce) {
  // The first claim gets 1 and a repeat gets 0. The other player's claim still gets 1, so the
  // record is per player, not per game.
  EXPECT_EQ(reward("g-1", "com.fernwick.knives"), 1);
  EXPECT_EQ(reward("g-1", "com.fernwick.knives"), 0);
  EXPECT_EQ(reward("g-2", "com.fernwick.knives"), 1);
}

TEST_P(CrossPromotion, AClaimSentAgainWithItsIdIsAnsweredAsTheFirstTime) {
  const struct {
    const char* what;
    const char* user;
    const char* requestId;
    int result;
  } cases[] = {
      {"the first claim", "g-1", "claim-1", 1},
      {"the same claim again, its answer lost", "g-1", "claim-1", 1},
      {"another claim of the same install", "g-1", "claim-2", 0},
      {"a claim without an id, as an older game sends", "g-1", nullptr, 0},
      {"the first claim's id from another player", "g-2", "claim-1", 1},
      {"and again from that player with another id", "g-2", "claim-3", 0},
  };
  GameClient game = client();
  for (const auto& c : cases) {
    std::string query = std::string("Type=SetPoint&ID=fernwick&MyPackage=m.fernwick.stovanel&User=") + c.user +
                        "&Package=com.fernwick.knives";
    if (c.requestId) query += std::string("&Request=") + c.requestId;
    const auto answer = game.get(query);
    ASSERT_TRUE(answer) << c.what;
    EXPECT_EQ(KesJson::getInt(*answer, "Result"), c.result) << c.what;
    if (c.requestId) EXPECT_EQ(KesJson::getText(*answer, "Request"), c.requestId) << c.what;
  }
  int status = 0;
  game.get("Type=SetPoint&ID=fernwick&MyPackage=m.fernwick.stovanel&User=g-1&Package=com.fernwick.knives&Request=a%20b",
           &status);
  EXPECT_EQ(status, 400) << "an id no game makes";
}

TEST_P(CrossPromotion, RefusesUnknownGamesPlayersAndManagers) {
  // The codes tell the causes apart: -3 for a package that is unknown or the game's own, -2 for an
  // empty player, -1 for a wrong ID. An unknown Type is answered with status 400 instead.
  EXPECT_EQ(reward("g-1", "com.unknown.game"), -3);
  EXPECT_EQ(reward("g-1", "m.fernwick.stovanel"), -3);
  EXPECT_EQ(reward("", "com.fernwick.knives"), -2);
  GameClient game = client();
  const auto wrongManager =
      game.get("Type=SetPoint&ID=someone&MyPackage=m.fernwick.stovanel&User=g-1&Package=com.fernwick.knives");
  ASSERT_TRUE(wrongManager);
  EXPECT_EQ(KesJson::getInt(*wrongManager, "Result"), -1);
  int status = 0;
  game.get("Type=Nothing&ID=fernwick", &status);
  EXPECT_EQ(status, 400);
  // None of these was recorded as a reward.
  EXPECT_EQ(reward("g-1", "com.fernwick.knives"), 1);
}

TEST_P(CrossPromotion, TheAdminToolRefusesAGameThePlayersCouldNotShow) {
  for (const auto& c : refusedGames()) {
    const auto run = admin({"game", "add", c.package, c.name, c.iconUrl});
    EXPECT_NE(run.exitCode, 0) << c.what;
    EXPECT_NE(run.errors.find(c.refusalSays), std::string::npos) << c.what << ": " << run.errors;
  }
  // What the game receives in its list is only what was there.
  const auto listed = client().get("Type=GetList_V2&ID=fernwick&User=g-1&MyPackage=m.fernwick.stovanel");
  ASSERT_TRUE(listed);
  EXPECT_EQ((*listed)["list"].size(), 2u) << listed->dump();
}

TEST_P(CrossPromotion, ChangingAGameKeepsItsPlace) {
  // Adding a package that exists replaces its name and icon. Leaving out --featured also clears
  // the mark it was given in SetUp, so the list says no.
  ASSERT_EQ(admin({"game", "add", "com.fernwick.knives", "Knife Hit 2", "http://127.0.0.1/k2.png"}).exitCode, 0);
  const auto run = admin({"game", "list"});
  EXPECT_EQ(run.output,
            "PACKAGE\tNAME\tICON\tFEATURED\n"
            "com.fernwick.knives\tKnife Hit 2\thttp://127.0.0.1/k2.png\tno\n"
            "com.fernwick.blocks\tBlock Tower\thttp://127.0.0.1/b.png\tno\n"
            "m.fernwick.stovanel\tStovanel\thttp://127.0.0.1/s.png\tno\n");
}

STOVANEL_ON_BOTH_DATABASES(CrossPromotion);

}  // namespace
