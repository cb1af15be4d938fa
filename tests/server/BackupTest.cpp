/*
 * Saves and loads players' games over the game's own requests, then checks through stovanel-admin
 * which versions the server kept. The fixture's helpers reduce each answer to one comparable
 * value: the RESULT number of a save, the data of a load, the version numbers of a listing. Tests
 * that need other server options call startServer before they make the client they save with. The
 * crash and stop tests end the server, start it again and read through a new client, so what they
 * find must have outlived the server's run.
 */
#include <atomic>
#include <set>
#include <sstream>
#include <thread>

#include "ServerFixture.h"
#include "core/KesText.h"

namespace {

class Backups : public ServerFixture {
 protected:
  static Json saveBody(const std::string& user, const std::string& data) {
    return {{"USERID", user}, {"SAVEDATA", data}};
  }
  // Empty when no answer came, so comparing with 0 fails for a lost connection just as it does for
  // a refusal.
  std::optional<int> save(GameClient& game, const std::string& user, const std::string& data) {
    const auto answer = game.post("/stovanel/usersave.php", saveBody(user, data));
    return answer ? KesJson::getInt(*answer, "RESULT") : std::nullopt;
  }
  // Any RESULT other than 0 gives nothing, so a refusal that carries an empty SAVEDATA is not
  // mistaken for an empty save.
  std::optional<std::string> load(GameClient& game, const std::string& user) {
    const auto answer = game.post("/stovanel/userload.php", {{"USERID", user}});
    if (!answer || KesJson::getInt(*answer, "RESULT") != 0) return std::nullopt;
    return KesJson::getText(*answer, "SAVEDATA");
  }
  // The player's kept version numbers, newest first, from stovanel-admin.
  std::vector<int> versions(const std::string& user) {
    const auto run = admin({"backup", "list", user});
    EXPECT_EQ(run.exitCode, 0) << run.output;
    // std::stoi stops at the first character after the number, so a line's columns after VERSION
    // are ignored. A line that does not begin with a number throws and fails the test.
    std::vector<int> numbers;
    std::istringstream lines(run.output);
    std::string line;
    std::getline(lines, line);  // header
    while (std::getline(lines, line)) numbers.push_back(std::stoi(line));
    return numbers;
  }
};

TEST_P(Backups, LoadAnswersTheSaveDataLastSaved) {
  GameClient game = client();
  const std::string document = "eyJHT0xEIjoxMDAwLCJXT1JMRCI6IjF8MHwxIn0=";
  EXPECT_EQ(save(game, "g-1", "first"), 0);
  EXPECT_EQ(save(game, "g-1", document), 0);
  // Saved last of all, so a load that took the newest save of any player would answer g-1 with
  // this text.
  EXPECT_EQ(save(game, "g-2", "other player"), 0);
  EXPECT_EQ(load(game, "g-1"), document);
  EXPECT_EQ(load(game, "g-2"), "other player");
  EXPECT_EQ(load(game, "nobody"), std::nullopt);
}

// An operator answering a player who lost a phone reads each kept version's game.
TEST_P(Backups, TheAdminListSaysWhatEachKeptVersionHolds) {
  GameClient game = client();
  const std::string document = KesText::Base64Encode(
      R"({"GOLD":"123456","TOUCHCOUNT":4567,"ARTEFACTCOUNT":12,"PLAYTIME":7385.5,"WORLD":"1|0|1"})");
  EXPECT_EQ(save(game, "g-1", "not a game"), 0);
  EXPECT_EQ(save(game, "g-1", document), 0);
  const auto run = admin({"backup", "list", "g-1"});
  ASSERT_EQ(run.exitCode, 0) << run.output;
  std::istringstream lines(run.output);
  std::string header, newest, older;
  std::getline(lines, header);
  std::getline(lines, newest);
  std::getline(lines, older);
  EXPECT_EQ(header, "VERSION\tSAVED\tCHARACTERS\tGAME");
  // A PLAYTIME of 7385.5 seconds is 2 hours (7200) with 185.5 seconds over, which is 3 whole
  // minutes, written with two digits. The objects come from ARTEFACTCOUNT and the taps from
  // TOUCHCOUNT.
  EXPECT_TRUE(newest.ends_with("\tgold 123456, 12 objects, 4567 taps, played 2h 03m")) << newest;
  EXPECT_TRUE(older.ends_with("\tnot a saved game")) << older;
}

TEST_P(Backups, ThePlayerIdMustBeSet) {
  GameClient game = client();
  // An empty id is answered with 6 on saving and loading alike, while loading an unknown id gives
  // 4.
  EXPECT_EQ(save(game, "", "data"), 6);
  const auto answer = game.post("/stovanel/userload.php", {{"USERID", ""}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(KesJson::getInt(*answer, "RESULT"), 6);
  EXPECT_EQ(KesJson::getText(*answer, "MESSAGE"), "유저 아이디가 잘못 되었습니다.");
  EXPECT_EQ(KesJson::getText(*answer, "SAVEDATA"), "");
}

// The game's load handler reads "SAVEDATA" after "RESULT": a refusal still carries it.
TEST_P(Backups, AnUnknownPlayersLoadCarriesAnEmptySaveData) {
  GameClient game = client();
  const auto answer = game.post("/stovanel/userload.php", {{"USERID", "nobody"}});
  ASSERT_TRUE(answer);
  EXPECT_EQ(KesJson::getInt(*answer, "RESULT"), 4);
  EXPECT_EQ(KesJson::getText(*answer, "SAVEDATA"), "");
}

TEST_P(Backups, KeepsTheNewestVersionsAndAnOperatorCanRestoreAnOlderOne) {
  startServer({"--keep-backups", "3"});
  GameClient game = client();
  for (int i = 1; i <= 5; ++i) EXPECT_EQ(save(game, "g-1", "save " + std::to_string(i)), 0);
  // Five saves under a limit of three drop 1 and 2, and the versions left keep their numbers.
  EXPECT_EQ(versions("g-1"), (std::vector<int>{5, 4, 3}));

  const auto restored = admin({"backup", "restore", "g-1", "3"});
  EXPECT_EQ(restored.exitCode, 0) << restored.output;
  EXPECT_EQ(load(game, "g-1"), "save 3");
  // Restoring adds a version and does not step back: the data of 3 becomes version 6, and the
  // limit of three then pushes 3 itself out.
  EXPECT_EQ(versions("g-1"), (std::vector<int>{6, 5, 4}));

  // A version no longer kept cannot come back, and nothing changes.
  EXPECT_NE(admin({"backup", "restore", "g-1", "1"}).exitCode, 0);
  EXPECT_EQ(load(game, "g-1"), "save 3");
}

TEST_P(Backups, ChangingTheKeptNumberKeepsTheNewestVersions) {
  startServer({"--keep-backups", "5"});
  GameClient game = client();
  for (int i = 1; i <= 7; ++i) EXPECT_EQ(save(game, "g-1", "save " + std::to_string(i)), 0);
  startServer({"--keep-backups", "3"});
  // The lower limit shows before any new save: of the five kept versions, 3 to 7, only the newest
  // three are listed.
  EXPECT_EQ(versions("g-1"), (std::vector<int>{7, 6, 5}));
  GameClient fewer = client();
  EXPECT_EQ(save(fewer, "g-1", "save 8"), 0);
  EXPECT_EQ(versions("g-1"), (std::vector<int>{8, 7, 6}));

  startServer({"--keep-backups", "6"});
  GameClient more = client();
  for (int i = 9; i <= 10; ++i) EXPECT_EQ(save(more, "g-1", "save " + std::to_string(i)), 0);
  // A higher limit brings nothing back. Versions 8, 7 and 6 were left, 9 and 10 join them, and
  // that makes five although six are allowed.
  EXPECT_EQ(versions("g-1"), (std::vector<int>{10, 9, 8, 7, 6}));
  // Each kept version still holds its own save.
  ASSERT_EQ(admin({"backup", "restore", "g-1", "6"}).exitCode, 0);
  // A load answers the latest version, so an older one is read by restoring it first. Version 6 is
  // the oldest that outlived both changes of the limit.
  EXPECT_EQ(load(more, "g-1"), "save 6");
}

TEST_P(Backups, ConcurrentSavesOfOnePlayerLeaveOneWholeVersion) {
  constexpr int kConnections = 24;
  constexpr int kSavesEach = 8;
  // Every save is large and different, so a mixed or cut one shows.
  const auto documentOf = [](int connection, int round) {
    std::string text = "c" + std::to_string(connection) + "r" + std::to_string(round) + ":";
    // No two saves have the same length: c0r0 has 20000 letters after its prefix, c23r7 has 20000
    // + 2231 + 7 = 22238. With 24 connections each also has its own letter.
    text += std::string(20000 + connection * 97 + round, static_cast<char>('A' + connection % 26));
    return text;
  };
  std::atomic<int> failures{0};
  std::vector<std::thread> threads;
  for (int c = 0; c < kConnections; ++c) {
    // The connection number is copied because the loop changes c while the threads run. The rest
    // is captured by reference, which holds because the threads are joined before those variables
    // go away.
    threads.emplace_back([&, c] {
      GameClient game(server_->port());
      for (int r = 0; r < kSavesEach; ++r) {
        if (save(game, "shared", documentOf(c, r)) != 0) ++failures;
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(failures, 0);

  // Which save lands last depends on timing, so the load has to equal one of the 192 documents
  // sent, not a certain one.
  std::set<std::string> sent;
  for (int c = 0; c < kConnections; ++c) {
    for (int r = 0; r < kSavesEach; ++r) sent.insert(documentOf(c, r));
  }
  GameClient game = client();
  const auto loaded = load(game, "shared");
  ASSERT_TRUE(loaded);
  EXPECT_TRUE(sent.count(*loaded)) << loaded->substr(0, 40) << "… of " << loaded->size();
  // Every save became its own version, numbered without gaps.
  const auto kept = versions("shared");
  ASSERT_FALSE(kept.empty());
  // The newest number must be 24 * 8 = 192; a lost save or a number given twice would leave it
  // lower. The list itself may be shorter, as old versions are dropped.
  EXPECT_EQ(kept.front(), kConnections * kSavesEach);
  for (std::size_t i = 1; i < kept.size(); ++i) EXPECT_EQ(kept[i], kept[i - 1] - 1);
}

TEST_P(Backups, ACrashLosesNoAcknowledgedSave) {
  constexpr int kPlayers = 40;
  std::vector<std::thread> threads;
  std::atomic<int> acknowledged{0};
  for (int p = 0; p < kPlayers; ++p) {
    threads.emplace_back([&, p] {
      GameClient game(server_->port());
      if (save(game, "p" + std::to_string(p), "document of " + std::to_string(p)) == 0) ++acknowledged;
    });
  }
  for (auto& thread : threads) thread.join();
  // Checked before the kill, because a save that was not acknowledged promises nothing and the
  // loads below would then prove nothing.
  ASSERT_EQ(acknowledged, kPlayers);
  server_->kill();
  server_->start();
  GameClient game = client();
  for (int p = 0; p < kPlayers; ++p) {
    EXPECT_EQ(load(game, "p" + std::to_string(p)), "document of " + std::to_string(p)) << p;
  }
}

TEST_P(Backups, AnOrderlyStopCommitsAndEndsCleanly) {
  GameClient game = client();
  EXPECT_EQ(save(game, "g-1", "before stop"), 0);
  EXPECT_EQ(server_->stop(), 0);
  server_->start();
  GameClient again = client();
  EXPECT_EQ(load(again, "g-1"), "before stop");
}

STOVANEL_ON_BOTH_DATABASES(Backups);

}  // namespace
