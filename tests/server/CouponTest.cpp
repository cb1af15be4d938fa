/*
 * Makes coupons with the admin tool, redeems them by sealed posts to a running server and judges
 * the RESULT and REWARD of the opened answer. The results met here are 0 granted, 1 malformed
 * request, 6 no user, 10 unknown code, 11 already used by this player, 12 expired, 13 used up, 14
 * another game and 15 held back by a throttle. Requests go through the HTTP client, or through a
 * raw connection bound to a chosen loopback address where the throttles per address matter. The
 * tests with throttles wait after adding a coupon, because a server that has not yet read a code
 * takes it for a wrong one.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include <set>
#include <sstream>

#include <sqlite3.h>

#include "OperatorInputCases.h"
#include "RawConnection.h"
#include "ServerFixture.h"
#include "server/storage/Database.h"
#include "core/ServerEnvelope.h"

namespace {

class Coupons : public ServerFixture {
 protected:
  // Without a usable answer the client records a test failure and this returns an empty object, so
  // a caller's check of RESULT fails instead of reading a missing value.
  Json redeem(const std::string& user, const std::string& code, const std::string& requestId = "",
              const std::string& game = "m.fernwick.stovanel") {
    GameClient client(server_->port());
    Json body = {{"GAMENAME", game}, {"USERNAME", user}, {"CODE", code}};
    // An empty id leaves the field out altogether, which is how the tests send a request that
    // carries no id.
    if (!requestId.empty()) body["REQUESTID"] = requestId;
    return client.post("/coupon/v2/coupon_block.php", body).value_or(Json::object());
  }
  // A running server reads the codes made since its last read at most once a second.
  static void waitForTheServerToReadNewCodes() { std::this_thread::sleep_for(std::chrono::milliseconds(1100)); }
  // The same from another loopback address, as another client's.
  Json redeemFrom(const std::string& from, const std::string& user, const std::string& code) {
    RawConnection connection(server_->port(), 5000, from);
    const Json body = {{"GAMENAME", "m.fernwick.stovanel"}, {"USERNAME", user}, {"CODE", code}};
    EXPECT_TRUE(connection.send(sealedPost("/coupon/v2/coupon_block.php", body.dump())));
    const auto answer = connection.read();
    // Each step runs only if the one before gave a value, so no answer, an unsealed answer and one
    // that is not JSON all end in the same failure and an empty object.
    const auto opened = answer ? ServerEnvelope::open(answer->body()) : std::nullopt;
    const auto parsed = opened ? KesJson::parse(*opened) : std::nullopt;
    EXPECT_TRUE(parsed) << "no sealed answer from " << from;
    return parsed.value_or(Json::object());
  }
  void addCoupon(const std::vector<std::string>& arguments) {
    std::vector<std::string> all = {"coupon", "add"};
    all.insert(all.end(), arguments.begin(), arguments.end());
    const auto run = admin(all);
    // ASSERT_EQ leaves only this helper, not the calling test: a coupon that could not be added is
    // reported here and the test goes on without it.
    ASSERT_EQ(run.exitCode, 0) << run.errors;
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
    // A use counts against the player, not the coupon: g-1 has just been refused with 11, yet g-2
    // is still granted because no --uses limit was set.
    EXPECT_EQ(KesJson::getInt(redeem("g-2", code), "RESULT"), 0) << code;
  }
}

TEST_P(Coupons, LimitExpiryAndUnknownCodesAreRefused) {
  addCoupon({"ONCE", "GOLD|10", "--uses", "1"});
  addCoupon({"OLD", "GOLD|10", "--expires", "2020-01-31"});
  addCoupon({"FUTURE", "GOLD|10", "--expires", "2999-12-31"});
  // The order of the rows matters: the first takes the only use of ONCE, so the second meets the
  // limit and gets 13. g-3 has not redeemed FUTURE before, so its 14 can come only from the other
  // game's name.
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
    const Json answer = redeem(c.user, c.code, "", c.game);
    EXPECT_EQ(KesJson::getInt(answer, "RESULT"), c.result) << c.user << " " << c.code;
    if (c.result != 0) {
      EXPECT_FALSE(KesJson::getText(answer, "MESSAGE").value_or("").empty());
      EXPECT_EQ(KesJson::getText(answer, "REWARD"), "") << c.user << " " << c.code;
    }
  }
  // The player refused at the limit did not take a use: the list still shows one.
  const auto list = admin({"coupon", "list"});
  // The columns are code, reward, uses taken, limit and expiry, with "-" where there is no limit
  // or no expiry.
  EXPECT_NE(list.output.find("ONCE\tGOLD|10\t1\t1\t-"), std::string::npos) << list.output;
  // The day given to --expires is kept as the start of the next one: 2020-01-31 is listed as
  // 2020-02-01T00:00:00Z.
  EXPECT_NE(list.output.find("OLD\tGOLD|10\t0\t-\t2020-02-01T00:00:00Z"), std::string::npos)
      << list.output;
}

TEST_P(Coupons, PlayersRedeemingAtOnceNeverExceedTheLimit) {
  addCoupon({"FIVE", "GOLD|100", "--uses", "5"});
  // Every player has its own name, so none can be refused as a repeat (11): of 24 requests exactly
  // 5 must get 0 and the other 19 must get 13.
  constexpr int kPlayers = 24;
  std::atomic<int> granted{0};
  std::atomic<int> usedUp{0};
  std::vector<std::thread> threads;
  for (int p = 0; p < kPlayers; ++p) {
    // p is copied because the loop changes it while the thread runs; the counters are shared by
    // reference, which holds because all threads are joined before they go out of scope. Each
    // redeem makes its own client, so no connection is shared.
    threads.emplace_back([&, p] {
      const auto result = KesJson::getInt(redeem("p" + std::to_string(p), "FIVE"), "RESULT");
      if (result == 0) ++granted;
      if (result == 13) ++usedUp;
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(granted, 5);
  // With both counts exact, a request that got no answer or some other result fails the test too,
  // since the two must add up to 24.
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
    EXPECT_NE(admin(all).exitCode, 0) << arguments[1];
  }
  for (const auto& c : refusedCoupons()) {
    std::vector<std::string> all = {"coupon", "add", c.code, c.reward()};
    // An empty uses means the case is about the code or the reward, so the option is left out
    // rather than passed with an empty value.
    if (!c.uses.empty()) all.insert(all.end(), {"--uses", c.uses});
    const auto run = admin(all);
    EXPECT_NE(run.exitCode, 0) << c.what;
    EXPECT_NE(run.errors.find(c.refusalSays), std::string::npos) << c.what << ": " << run.errors;
    // The refusal has to name what is wrong in the case's own words; the bare text "not in range"
    // would tell the operator nothing about which value to change.
    EXPECT_EQ(run.errors.find("not in range"), std::string::npos) << c.what << ": " << run.errors;
  }
  addCoupon({"SAME", "WORLD|0"});
  EXPECT_NE(admin({"coupon", "add", "SAME", "GOLD|1"}).exitCode, 0);
  const auto list = admin({"coupon", "list"});
  // The whole output is compared, so this shows two things at once: the refused second SAME did
  // not replace the reward of the first, and not one of the refused coupons above was stored.
  EXPECT_EQ(list.output, "CODE\tREWARD\tUSED\tLIMIT\tEXPIRES\nSAME\tWORLD|0\t0\t-\t-\n");
}

TEST_P(Coupons, TheAdminToolTakesWhatTheGameCanRedeem) {
  for (const auto& c : acceptedCoupons()) {
    std::vector<std::string> all = {"coupon", "add", c.code, c.reward()};
    if (!c.uses.empty()) all.insert(all.end(), {"--uses", c.uses});
    const auto run = admin(all);
    EXPECT_EQ(run.exitCode, 0) << c.what << ": " << run.errors;
    // Being accepted by the tool is not enough: the reward must come back from the server exactly
    // as it was given. All cases redeem as g-1, so each needs a code of its own.
    EXPECT_EQ(KesJson::getText(redeem("g-1", c.code), "REWARD"), c.reward()) << c.what;
  }
}

TEST_P(Coupons, AnEmptyCodeIsRefusedAsABadRequest) {
  const Json answer = redeem("g-1", "");
  // An empty code counts as a malformed request (1), not as an unknown code (10).
  EXPECT_EQ(KesJson::getInt(answer, "RESULT"), 1);
  EXPECT_EQ(KesJson::getText(answer, "REWARD"), "");
}

TEST_P(Coupons, AGuesserCannotMakeAnotherPlayersRealCodeFail) {
  const struct {
    const char* what;
    const char* guessFrom;
    bool namesTheVictim;
  } cases[] = {
      {"naming the victim from another address", "127.0.0.2", true},
      {"naming the victim from the victim's own address", "127.0.0.1", true},
      {"under many names from the victim's own address", "127.0.0.1", false},
  };
  int index = 0;
  for (const auto& c : cases) {
    // Eight guesses pass either limit. Under the one name "victim" they pass the 3 failures; under
    // eight names with one guess each, only the 6 allowed to the address can stop them.
    startServer({"--coupon-failures", "3", "--coupon-address-failures", "6"});
    // The database outlives a restart of the server, so each case needs a new code (REAL0, REAL1,
    // REAL2): the tool would refuse to add the same one twice.
    const std::string real = "REAL" + std::to_string(index++);
    addCoupon({real, "GOLD|10"});
    waitForTheServerToReadNewCodes();
    for (int guess = 0; guess < 8; ++guess) {
      const std::string guesser = c.namesTheVictim ? "victim" : "g-" + std::to_string(guess);
      redeemFrom(c.guessFrom, guesser, "GUESS" + std::to_string(guess));
    }
    // The guesser is held back: its next wrong code is not even looked up.
    EXPECT_EQ(KesJson::getInt(redeemFrom(c.guessFrom, c.namesTheVictim ? "victim" : "g-99", "GUESS99"), "RESULT"), 15)
        << c.what;
    // In the last two cases the victim shares the guesser's address, and in the second its name as
    // well, so this passes only if the hold stops wrong codes and lets through those the server
    // knows. That is why the new code must have been read before the guessing starts.
    const Json granted = redeemFrom("127.0.0.1", "victim", real);
    EXPECT_EQ(KesJson::getInt(granted, "RESULT"), 0) << c.what;
    EXPECT_EQ(KesJson::getText(granted, "REWARD"), "GOLD|10") << c.what;
    // Another player at the victim's address, away from the guessing, still has wrong
    // codes answered as wrong.
    if (std::string(c.guessFrom) != "127.0.0.1") {
      EXPECT_EQ(KesJson::getInt(redeemFrom("127.0.0.1", "victim", "TYPO"), "RESULT"), 10) << c.what;
    }
  }
}

TEST_P(Coupons, TheWholeServerChecksABudgetOfWrongCodesASecond) {
  // The limits of 1000 for players and addresses are far above the 30 guesses, so every 15 in this
  // test comes from the budget of the whole server.
  startServer({"--coupon-wrong-per-second", "3", "--coupon-address-failures", "1000", "--coupon-failures", "1000"});
  addCoupon({"REAL", "GOLD|10"});
  waitForTheServerToReadNewCodes();
  int wrong = 0;
  int refused = 0;
  const auto start = std::chrono::steady_clock::now();
  for (int guess = 0; guess < 30; ++guess) {
    const std::string from = "127.0.0." + std::to_string(2 + guess % 8);
    const auto result = KesJson::getInt(redeemFrom(from, "g-" + std::to_string(guess), "GUESS" + std::to_string(guess)), "RESULT");
    if (result == 10) ++wrong;
    if (result == 15) ++refused;
  }
  // While the budget is spent, the real code is still looked up and granted.
  EXPECT_EQ(KesJson::getInt(redeemFrom("127.0.0.1", "victim", "REAL"), "RESULT"), 0);
  const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start).count();
  // The budget is per second of the clock: a span of `seconds` whole seconds and a part
  // meets at most seconds + 2 of them.
  EXPECT_LE(wrong, 3 * (seconds + 2));
  // Each guess must be answered with either 10 or 15; a lost answer or another result leaves the
  // sum short of 30.
  EXPECT_EQ(wrong + refused, 30);
  EXPECT_GT(refused, 0);
  // The next second has its budget again.
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));
  EXPECT_EQ(KesJson::getInt(redeemFrom("127.0.0.2", "g-late", "GUESS-LATE"), "RESULT"), 10);
}

TEST_P(Coupons, ACodeAddedWhileTheServerRunsIsKnownToItsThrottle) {
  // With a single failure allowed, NOT-YET uses up what g-1 has. NEW can then be granted only if
  // the running server has read it and counts it among the codes it knows.
  startServer({"--coupon-wrong-per-second", "1", "--coupon-failures", "1"});
  EXPECT_EQ(KesJson::getInt(redeemFrom("127.0.0.1", "g-1", "NOT-YET"), "RESULT"), 10);
  addCoupon({"NEW", "GOLD|10"});
  waitForTheServerToReadNewCodes();
  EXPECT_EQ(KesJson::getInt(redeemFrom("127.0.0.1", "g-1", "NEW"), "RESULT"), 0);
}

TEST_P(Coupons, ARedemptionSentAgainWithItsIdIsGrantedItsRewardAgain) {
  addCoupon({"ONCE", "GOLD|77", "--uses", "1"});
  const Json first = redeem("g-1", "ONCE", "request-1");
  EXPECT_EQ(KesJson::getInt(first, "RESULT"), 0);
  EXPECT_EQ(KesJson::getText(first, "REQUESTID"), "request-1") << "the answer says which request it answers";
  // The coupon's one use is taken now; the first request alone still has its answer.
  EXPECT_EQ(KesJson::getInt(redeem("g-2", "ONCE", "request-2"), "RESULT"), 13);
  // A repeat is recognised by code, player and id together. The right id from g-3 is a new request
  // that finds the coupon used up (13), a new id from g-1 meets its own earlier use (11), and an
  // id with characters outside the allowed form is refused as malformed (1).
  const struct {
    const char* what;
    const char* user;
    const char* requestId;
    int result;
    const char* reward;
  } cases[] = {
      {"the same request again", "g-1", "request-1", 0, "GOLD|77"},
      {"and once more", "g-1", "request-1", 0, "GOLD|77"},
      {"another request of the same player", "g-1", "request-9", 11, ""},
      {"a request without an id, as an older game sends", "g-1", nullptr, 11, ""},
      {"the first request's id from another player", "g-3", "request-1", 13, ""},
      {"an id no game makes", "g-1", "request 1; drop", 1, ""},
  };
  for (const auto& c : cases) {
    // A null id becomes the empty text, for which redeem sends no REQUESTID field.
    const Json answer = redeem(c.user, "ONCE", c.requestId ? c.requestId : "");
    EXPECT_EQ(KesJson::getInt(answer, "RESULT"), c.result) << c.what;
    EXPECT_EQ(KesJson::getText(answer, "REWARD"), c.reward) << c.what;
  }
  const auto list = admin({"coupon", "list"});
  EXPECT_NE(list.output.find("ONCE\tGOLD|77\t1\t1\t-"), std::string::npos) << "counted once: " << list.output;
}

TEST_P(Coupons, ADatabaseOfAnOlderServerIsUpgradedAndKeepsItsUses) {
  // The server has to be stopped before its tables are replaced, and it looks at the schema again
  // only when it starts.
  server_.reset();
  {
    // The coupon tables as servers wrote them before requests carried an id.
    const auto database = Database::open(database_->url(), 1);
    // The lease and then the database are released at the end of this block, before startServer
    // opens the same database.
    auto connection = database->lease();
    // Without its schema_version row the database no longer says that it is up to date. OLD counts
    // one use to match g-1's row, and its max_uses of 0 means no limit, since g-2 is still granted
    // below.
    for (const char* statement : {
             "DROP TABLE coupon_uses", "DROP TABLE promo_rewards", "DELETE FROM server_settings WHERE name = 'schema_version'",
             "CREATE TABLE coupon_uses (code TEXT NOT NULL, user_id TEXT NOT NULL, used_at BIGINT NOT NULL, "
             "PRIMARY KEY (code, user_id))",
             "CREATE TABLE promo_rewards (my_package TEXT NOT NULL, user_id TEXT NOT NULL, package TEXT NOT NULL, "
             "rewarded_at BIGINT NOT NULL, PRIMARY KEY (my_package, user_id, package))",
             "INSERT INTO coupons (code, reward, max_uses, used_count, expires_at, created_at) "
             "VALUES ('OLD', 'GOLD|5', 0, 1, NULL, 1)",
             "INSERT INTO coupon_uses (code, user_id, used_at) VALUES ('OLD', 'g-1', 1)"}) {
      connection->exec(statement);
    }
  }
  startServer();
  // The old row holds no request id, so request-1 cannot be taken for a repeat of it and g-1 is
  // refused with 11.
  EXPECT_EQ(KesJson::getInt(redeem("g-1", "OLD", "request-1"), "RESULT"), 11) << "the old use stays";
  EXPECT_EQ(KesJson::getInt(redeem("g-2", "OLD", "request-2"), "RESULT"), 0);
  // Sending the same id again gives the reward again, which shows that the upgraded table now
  // keeps request ids.
  EXPECT_EQ(KesJson::getText(redeem("g-2", "OLD", "request-2"), "REWARD"), "GOLD|5");
  // A second start finds it up to date and changes nothing.
  startServer();
  EXPECT_EQ(KesJson::getText(redeem("g-2", "OLD", "request-2"), "REWARD"), "GOLD|5");
}

TEST_P(Coupons, GeneratedCodesAreOnesThePlayersCanType) {
  // With --generate no code is given and the reward comes first; the output is the codes alone,
  // one to a line.
  const auto run = admin({"coupon", "add", "GOLD|100", "--generate", "20", "--uses", "1"});
  ASSERT_EQ(run.exitCode, 0) << run.errors;
  std::vector<std::string> codes;
  std::istringstream lines(run.output);
  for (std::string line; std::getline(lines, line);) codes.push_back(line);
  ASSERT_EQ(codes.size(), 20u) << run.output;
  for (const auto& code : codes) {
    EXPECT_EQ(code.size(), 16u) << code;
    // The alphabet has neither 0 and O nor 1 and I, which are easily mistaken for each other when
    // typed from paper.
    EXPECT_EQ(code.find_first_not_of("23456789ABCDEFGHJKLMNPQRSTUVWXYZ"), std::string::npos) << code;
  }
  // A set drops duplicates, so equal sizes mean that all 20 codes differ.
  EXPECT_EQ(std::set<std::string>(codes.begin(), codes.end()).size(), codes.size());
  EXPECT_EQ(KesJson::getText(redeem("g-1", codes[7]), "REWARD"), "GOLD|100");
  // In turn: neither a code nor --generate, both of them at once, a world reward the tool does not
  // take, and a count of zero.
  const std::vector<std::string> wrongUse[] = {
      {"coupon", "add", "GOLD|100"},
      {"coupon", "add", "CODE", "GOLD|100", "--generate", "2"},
      {"coupon", "add", "WORLD|15", "--generate", "2"},
      {"coupon", "add", "GOLD|100", "--generate", "0"},
  };
  for (const auto& arguments : wrongUse) {
    const auto run = admin(arguments);
    EXPECT_NE(run.exitCode, 0) << arguments[2];
    EXPECT_EQ(run.errors.find("not in range"), std::string::npos) << run.errors;
  }
}

TEST_P(Coupons, AnUnknownCodeIsAnsweredWithoutTheWriter) {
  if (GetParam() != Backend::Sqlite) GTEST_SKIP() << "the one writer is SQLite's";
  addCoupon({"REAL", "GOLD|10"});
  // Another process holds SQLite's write lock, as a long save batch would.
  sqlite3* holder = nullptr;
  // substr(7) cuts the leading "sqlite:" off the URL, which leaves the path of the file.
  ASSERT_EQ(sqlite3_open(database_->url().substr(7).c_str(), &holder), SQLITE_OK);
  // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first write,
  // and nothing would be blocked.
  ASSERT_EQ(sqlite3_exec(holder, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_EQ(KesJson::getInt(redeem("g-1", "NOSUCH"), "RESULT"), 10);
  // The lock is held until the ROLLBACK below, so an answer that needed to write could not come
  // this quickly.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(500));
  // Must come before the redemption of REAL, which has to write its use and would otherwise wait
  // for this lock.
  sqlite3_exec(holder, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(holder);
  EXPECT_EQ(KesJson::getInt(redeem("g-1", "REAL"), "RESULT"), 0);
}

STOVANEL_ON_BOTH_DATABASES(Coupons);

}  // namespace
