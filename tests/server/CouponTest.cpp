/*
 * Drives coupon redemption end to end: a test creates coupons through the admin command, redeems
 * them over HTTP as named players and compares the RESULT, MESSAGE and REWARD fields that come
 * back. Where stored state matters, the output of the coupon list is compared as well. The order
 * of redemptions counts, because a use or a wrong code changes how later tries are answered.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <sqlite3.h>

#include "ServerFixture.h"

namespace {

class Coupons : public ServerFixture {
 protected:
  // Opens a client of its own for each call, so several threads may redeem at once. When no answer
  // can be opened, post has already recorded a failure, and the empty object lets the caller go on
  // reading fields.
  Json redeem(const std::string& user, const std::string& code,
              const std::string& game = "m.fernwick.stovanel") {
    GameClient client(server_->port());
    const auto answer = client.post("/coupon/v2/coupon_block.php",
                                    {{"GAMENAME", game}, {"USERNAME", user}, {"CODE", code}});
    return answer.value_or(Json::object());
  }
  // Returns void because ASSERT_EQ leaves the function with a plain return; a failure ends this
  // helper, not the test that called it.
  void addCoupon(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"coupon", "add"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const auto run = admin(all);
    ASSERT_EQ(run.exitCode, 0) << run.output;
  }
};

TEST_P(Coupons, EachRewardKindIsGrantedOncePerPlayer) {
  const std::pair<const char*, const char*> coupons[] = {
      {"WORLD3", "WORLD|3"},
      {"GOLD5000", "GOLD|5000"},
      {"GOLDUP", "GOLDUP|100|600"},
      {"LUCKY", "SUCCESSUP|20|300"},
  };
  for (const auto& [code, reward] : coupons) addCoupon({code, reward});
  for (const auto& [code, reward] : coupons) {
    const Json first = redeem("g-1", code);
    EXPECT_EQ(KesJson::getInt(first, "RESULT"), 0) << code;
    EXPECT_EQ(KesJson::getText(first, "REWARD"), reward) << code;
    const Json second = redeem("g-1", code);
    EXPECT_EQ(KesJson::getInt(second, "RESULT"), 11) << code;
    EXPECT_EQ(KesJson::getText(second, "MESSAGE"), "이미 사용한 쿠폰 입니다.") << code;
    // The game's handler reads "REWARD" after "RESULT": a refusal carries it empty.
    EXPECT_EQ(KesJson::getText(second, "REWARD"), "") << code;
    // A second player still gets the reward, so the refusal above belongs to the player and not to
    // the coupon.
    EXPECT_EQ(KesJson::getInt(redeem("g-2", code), "RESULT"), 0) << code;
  }
}

TEST_P(Coupons, LimitExpiryAndUnknownCodesAreRefused) {
  addCoupon({"ONCE", "GOLD|10", "--uses", "1"});
  addCoupon({"OLD", "GOLD|10", "--expires", "2020-01-31"});
  addCoupon({"FUTURE", "GOLD|10", "--expires", "2999-12-31"});
  // The rows run in order against one database: g-1 has to take the only use of ONCE before g-2
  // can be refused with 13.
  const struct {
    const char* user;
    const char* code;
    const char* game;
    int result;
  } cases[] = {
      {"g-1", "ONCE", "m.fernwick.stovanel", 0},
      {"g-2", "ONCE", "m.fernwick.stovanel", 13},
      {"g-1", "OLD", "m.fernwick.stovanel", 12},
      {"g-1", "FUTURE", "m.fernwick.stovanel", 0},
      {"g-1", "NOSUCH", "m.fernwick.stovanel", 10},
      {"g-3", "FUTURE", "com.other.game", 14},
      {"", "FUTURE", "m.fernwick.stovanel", 6},
  };
  for (const auto& c : cases) {
    const Json answer = redeem(c.user, c.code, c.game);
    EXPECT_EQ(KesJson::getInt(answer, "RESULT"), c.result) << c.user << " " << c.code;
    if (c.result != 0) {
      EXPECT_FALSE(KesJson::getText(answer, "MESSAGE").value_or("").empty());
      EXPECT_EQ(KesJson::getText(answer, "REWARD"), "") << c.user << " " << c.code;
    }
  }
  // The player refused at the limit did not take a use: the list still shows one.
  const auto list = admin({"coupon", "list"});
  EXPECT_NE(list.output.find("ONCE\tGOLD|10\t1\t1\t-"), std::string::npos) << list.output;
  // The expiry day itself still counts: 2020-01-31 is stored as the first moment of 2020-02-01 in
  // UTC. A dash in the limit or expiry column means none was set.
  EXPECT_NE(list.output.find("OLD\tGOLD|10\t0\t-\t2020-02-01T00:00:00Z"), std::string::npos)
      << list.output;
}

TEST_P(Coupons, PlayersRedeemingAtOnceNeverExceedTheLimit) {
  addCoupon({"FIVE", "GOLD|100", "--uses", "5"});
  // Every thread redeems as a different player, so a refusal can only come from the limit and not
  // from a repeated use.
  constexpr int kPlayers = 24;
  std::atomic<int> granted{0};
  std::atomic<int> usedUp{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < kPlayers; ++p) {
    // p is copied because the loop changes it while threads run; the counters are captured by
    // reference and outlive the threads, which are joined below.
    threads.emplace_back([&, p] {
      const auto result = KesJson::getInt(redeem("p" + std::to_string(p), "FIVE"), "RESULT");
      if (result == 0) ++granted;
      if (result == 13) ++usedUp;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(granted, 5);
  // The other 19 must all be refused with 13, so an error answer or a lost request fails the test
  // too.
  EXPECT_EQ(usedUp, kPlayers - 5);
}

TEST_P(Coupons, TheAdminToolAcceptsOnlyRewardsTheGameCanGrant) {
  const std::vector<std::string> bad[] = {
      {"X1", "GOLD|abc"},        {"X2", "GOLD|-5"},          {"X3", "GOLDUP|10"},
      {"X4", "WORLD|1|2"},       {"X5", "DIAMOND|5"},        {"X6", "SUCCESSUP|10|0"},
      {"X7", "GOLD|10", "--expires", "2026-02-30"},
      // What no game could survive: a coupon without a code, gold that overflows, a world
      // no catalogue reaches.
      {"", "GOLD|10"},           {"X8", "GOLD|9223372036854775807"}, {"X9", "WORLD|99999"},
  };
  for (const auto& arguments : bad) {
    std::vector<std::string> all = {"coupon", "add"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    // Names the case by its reward, since the code of one case is empty.
    EXPECT_NE(admin(all).exitCode, 0) << arguments[1];
  }
  addCoupon({"SAME", "WORLD|0"});
  EXPECT_NE(admin({"coupon", "add", "SAME", "GOLD|1"}).exitCode, 0);
  const auto list = admin({"coupon", "list"});
  // The whole output is compared, which shows that no rejected coupon left a row and that the
  // second SAME did not replace the first reward.
  EXPECT_EQ(list.output, "CODE\tREWARD\tUSED\tLIMIT\tEXPIRES\nSAME\tWORLD|0\t0\t-\t-\n");
}

TEST_P(Coupons, AnEmptyCodeIsRefusedAsABadRequest) {
  const Json answer = redeem("g-1", "");
  EXPECT_EQ(KesJson::getInt(answer, "RESULT"), 1);
  EXPECT_EQ(KesJson::getText(answer, "REWARD"), "");
}

TEST_P(Coupons, WrongCodesFromOneAddressAreHeldBack) {
  startServer({"--coupon-failures", "3"});
  addCoupon({"REAL", "GOLD|10"});
  EXPECT_EQ(KesJson::getInt(redeem("g-1", "GUESS1"), "RESULT"), 10);
  EXPECT_EQ(KesJson::getInt(redeem("g-1", "GUESS2"), "RESULT"), 10);
  // The three failures are spread over g-1 and g-2, and g-3 has none, so the hold below can't come
  // from a count kept per player.
  EXPECT_EQ(KesJson::getInt(redeem("g-2", "GUESS3"), "RESULT"), 10);
  // Three wrong codes from this address: even a right one waits for the window to pass.
  const Json held = redeem("g-3", "REAL");
  EXPECT_EQ(KesJson::getInt(held, "RESULT"), 15);
  EXPECT_EQ(KesJson::getText(held, "REWARD"), "") << "a refusal grants nothing";
  startServer();
  // RESULT 0 rather than 11 shows that the held-back try was not recorded as a redemption by g-3.
  EXPECT_EQ(KesJson::getInt(redeem("g-3", "REAL"), "RESULT"), 0);
}

TEST_P(Coupons, AnUnknownCodeIsAnsweredWithoutTheWriter) {
  if (GetParam() != Backend::Sqlite) GTEST_SKIP() << "the one writer is SQLite's";
  addCoupon({"REAL", "GOLD|10"});
  // Another process holds SQLite's write lock, as a long save batch would.
  sqlite3* holder = nullptr;
  // substr(7) drops the "sqlite:" prefix and leaves the file path.
  ASSERT_EQ(sqlite3_open(database_->url().substr(7).c_str(), &holder), SQLITE_OK);
  // IMMEDIATE takes the write lock now; a plain BEGIN would take none until the first write.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(KesJson::getInt(redeem("g-1", "NOSUCH"), "RESULT"), 10);
  // The lock is released only after this check, so a lookup that waited for it could not answer in
  // time.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(KesJson::getInt(redeem("g-1", "REAL"), "RESULT"), 0);
}

STOVANEL_ON_BOTH_DATABASES(Coupons);

}  // namespace
