#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <pqxx/pqxx>

#include "ClusterRun.h"
#include "GameClient.h"
#include "core/KesJson.h"

namespace {

using Clock = std::chrono::steady_clock;
using namespace std::chrono_literals;

constexpr int kPlayers = 12;
constexpr int kClaimers = 30;
constexpr int kCouponUses = 12;
constexpr const char* kCoupon = "SWITCHOVER";
// The game gives up on an answer after this long; no request may take longer.
constexpr auto kGameTimeout = 15s;

double seconds(Clock::duration span) { return std::chrono::duration<double>(span).count(); }

// The RESULT of a sealed answer, or none for an HTTP error, a lost connection or an
// answer that does not open.
std::optional<int> resultOf(const httplib::Result& response) {
  if (!response || response->status != 200) return std::nullopt;
  std::string fault;
  const auto answer = GameClient::openAnswer(response, fault);
  if (!answer) return std::nullopt;
  return KesJson::getInt(*answer, "RESULT");
}

std::string saveText(int player, int number) {
  return "player-" + std::to_string(player) + "-save-" + std::to_string(number);
}

// One player saving through the balancer at a steady rate, each save numbered; what the
// server acknowledged is what must be there afterwards.
class Saver {
 public:
  explicit Saver(int port, int player) : client_(port), player_(player) {
    client_.http().set_read_timeout(30, 0);
  }

  void run(const std::atomic<bool>& stop) {
    while (!stop) {
      ++lastSent;
      const auto sent = Clock::now();
      const auto response = client_.send("/stovanel/usersave.php",
                                         {{"USERID", user()}, {"SAVEDATA", saveText(player_, lastSent)}});
      const auto answered = Clock::now();
      longest = std::max(longest, answered - sent);
      const bool acknowledged = resultOf(response) == 0;
      {
        std::lock_guard lock(mutex_);
        if (acknowledged) {
          lastAcknowledged = lastSent;
          acknowledgedAt.push_back(sent);
        } else {
          refusedAt.push_back(sent);
        }
      }
      std::this_thread::sleep_for(50ms);
    }
  }

  std::string user() const { return "failover-player-" + std::to_string(player_); }
  // Sent times of acknowledged saves (and of refused ones) sent at or after a moment.
  std::vector<Clock::time_point> acknowledgedSince(Clock::time_point since) {
    std::lock_guard lock(mutex_);
    std::vector<Clock::time_point> since_;
    for (const auto at : acknowledgedAt) {
      if (at >= since) since_.push_back(at);
    }
    return since_;
  }
  std::size_t refusedBetween(Clock::time_point from, Clock::time_point to) {
    std::lock_guard lock(mutex_);
    std::size_t count = 0;
    for (const auto at : refusedAt) count += at >= from && at < to ? 1 : 0;
    return count;
  }

  int lastSent = 0;
  int lastAcknowledged = 0;
  Clock::duration longest{};

 private:
  GameClient client_;
  int player_;
  std::mutex mutex_;
  std::vector<Clock::time_point> acknowledgedAt;
  std::vector<Clock::time_point> refusedAt;
};

// A player claiming the coupon at a given moment, trying again after any failure until
// the answer is final: granted, already used by this player, or used up.
struct Claim {
  std::string user;
  bool granted = false;
  bool settled = false;
  Clock::duration longest{};

  void run(int port, Clock::time_point at, Clock::time_point giveUp) {
    GameClient client(port);
    client.http().set_read_timeout(30, 0);
    std::this_thread::sleep_until(at);
    while (Clock::now() < giveUp) {
      const auto sent = Clock::now();
      const auto response = client.send("/coupon/v2/coupon_block.php",
                                        {{"GAMENAME", "m.fernwick.stovanel"}, {"USERNAME", user}, {"CODE", kCoupon}});
      longest = std::max(longest, Clock::now() - sent);
      const auto result = resultOf(response);
      if (result == 0 || result == 11 || result == 13) {
        granted = result == 0;
        settled = true;
        return;
      }
      std::this_thread::sleep_for(300ms);
    }
  }
};

std::optional<std::string> loadThrough(int port, const std::string& user) {
  GameClient client(port);
  for (int attempt = 0; attempt < 10; ++attempt) {
    const auto response = client.send("/stovanel/userload.php", {{"USERID", user}});
    if (resultOf(response) == 0) {
      std::string fault;
      return KesJson::getText(*GameClient::openAnswer(response, fault), "SAVEDATA");
    }
    std::this_thread::sleep_for(500ms);
  }
  return std::nullopt;
}

// Waits up to a limit for a condition; whether it held.
template <typename Condition>
bool waitFor(Clock::duration limit, Condition&& condition) {
  const auto deadline = Clock::now() + limit;
  while (Clock::now() < deadline) {
    if (condition()) return true;
    std::this_thread::sleep_for(200ms);
  }
  return false;
}

TEST(Failover, NoAcknowledgedSaveIsLostAndTheCouponKeepsItsUsesThroughTheSwitch) {
  ClusterRun cluster;
  std::string failure;
  const auto port = cluster.start(failure);
  ASSERT_TRUE(port) << "the cluster did not come up:\n" << failure;
  // Through the environment, so the password stays out of the process list.
  setenv("STOVANEL_DB", cluster.databaseUrl().c_str(), 1);
  const std::string add = std::string(STOVANEL_ADMIN_BIN) + " coupon add " + kCoupon + " 'GOLD|100' --uses " +
                          std::to_string(kCouponUses) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(add.c_str()), 0) << "stovanel-admin could not add the coupon";

  std::atomic<bool> stop{false};
  std::vector<std::unique_ptr<Saver>> savers;
  for (int player = 0; player < kPlayers; ++player) savers.push_back(std::make_unique<Saver>(*port, player));
  std::vector<std::thread> saving;
  for (auto& saver : savers) saving.emplace_back([&saver, &stop] { saver->run(stop); });
  std::this_thread::sleep_for(3s);

  const auto primary = cluster.memberWithRole("primary");
  ASSERT_TRUE(primary) << cluster.run("status").output;
  // The claims start before the primary dies and go on through the switch.
  const auto claimsStart = Clock::now();
  std::vector<Claim> claims(kClaimers);
  std::vector<std::thread> claiming;
  for (int i = 0; i < kClaimers; ++i) {
    claims[i].user = "claimer-" + std::to_string(i);
    claiming.emplace_back([&claim = claims[i], port, at = claimsStart + i * 150ms, claimsStart] {
      claim.run(*port, at, claimsStart + 90s);
    });
  }
  std::this_thread::sleep_for(1500ms);
  const auto killed = cluster.run("kill " + *primary);
  ASSERT_EQ(killed.exitCode, 0) << killed.output;
  // Taken once the kill is done: saves sent while the script ran may still have met it alive.
  const auto killedAt = Clock::now();

  const bool recovered = waitFor(60s, [&] {
    for (auto& saver : savers) {
      if (saver->acknowledgedSince(killedAt).empty()) return false;
    }
    return true;
  });
  Clock::time_point firstAfter = Clock::time_point::max();
  for (auto& saver : savers) {
    for (const auto at : saver->acknowledgedSince(killedAt)) firstAfter = std::min(firstAfter, at);
  }
  std::size_t refused = 0;
  for (auto& saver : savers) refused += saver->refusedBetween(killedAt, Clock::now());
  if (recovered) {
    std::printf("failover: %.1f s without a save acknowledged after the primary was killed, %zu saves refused\n",
                seconds(firstAfter - killedAt), refused);
  }
  EXPECT_TRUE(recovered) << "saves did not resume within 60 s of the primary's death:\n"
                         << cluster.run("status").output;

  if (recovered) {
    const auto game = cluster.run("kill game1");
    EXPECT_EQ(game.exitCode, 0) << game.output;
    std::this_thread::sleep_for(3s);
    const auto revived = cluster.run("revive " + *primary);
    EXPECT_EQ(revived.exitCode, 0) << revived.output;
    EXPECT_TRUE(waitFor(90s, [&] { return cluster.memberWithRole("replica") == *primary; }))
        << "the old primary did not come back as a standby:\n"
        << cluster.run("status").output;
    std::this_thread::sleep_for(3s);
  }
  stop = true;
  for (auto& thread : saving) thread.join();
  for (auto& thread : claiming) thread.join();

  for (int player = 0; player < kPlayers; ++player) {
    const Saver& saver = *savers[player];
    EXPECT_LT(saver.longest, kGameTimeout) << saver.user() << " waited past the game's timeout";
    const auto stored = loadThrough(*port, saver.user());
    ASSERT_TRUE(stored) << saver.user() << ": no save could be loaded";
    // The newest stored save is the last acknowledged one or a later one whose answer
    // was lost in the switch, never an older one.
    int number = 0;
    for (int sent = saver.lastAcknowledged; sent <= saver.lastSent && number == 0; ++sent) {
      if (*stored == saveText(player, sent)) number = sent;
    }
    EXPECT_NE(number, 0) << saver.user() << " has " << *stored << ", last acknowledged "
                         << saveText(player, saver.lastAcknowledged);
  }

  pqxx::connection database(cluster.databaseUrl());
  pqxx::nontransaction query(database);
  const auto stored = query.exec_params("SELECT user_id FROM coupon_uses WHERE code = $1", kCoupon);
  const auto counted = query.exec_params("SELECT used_count FROM coupons WHERE code = $1", kCoupon);
  std::set<std::string> users;
  for (const auto& row : stored) users.insert(row[0].c_str());
  EXPECT_EQ(users.size(), static_cast<std::size_t>(kCouponUses));
  ASSERT_EQ(counted.size(), 1u);
  EXPECT_EQ(counted[0][0].as<int>(), kCouponUses);
  int granted = 0;
  for (const Claim& claim : claims) {
    EXPECT_TRUE(claim.settled) << claim.user << " never had a final answer";
    EXPECT_LT(claim.longest, kGameTimeout) << claim.user << " waited past the game's timeout";
    if (!claim.granted) continue;
    ++granted;
    EXPECT_TRUE(users.count(claim.user)) << claim.user << " was granted the coupon, but its use is not stored";
  }
  EXPECT_LE(granted, kCouponUses);

  // After the kills and revivals, stop still ends every part.
  std::string left;
  for (const auto& leftover : cluster.stopAndFindLeftovers()) left += "\n  " + leftover;
  EXPECT_TRUE(left.empty()) << "the cluster's stop left behind:" << left;
}

}  // namespace
