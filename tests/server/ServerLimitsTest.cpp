// The server's overall caps, met by crowds of real sockets: idle, trickling and
// body-holding ones give way, and a client that sends a whole request promptly is
// answered.
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <thread>

#include "RawConnection.h"
#include "ServerFixture.h"

namespace {

using Crowd = std::vector<std::unique_ptr<RawConnection>>;

// Connections spread over `addresses` loopback addresses from 127.0.0.2 on, each sent
// `opening` (nothing when empty).
Crowd crowd(int port, int count, int addresses, const std::string& opening = "") {
  Crowd connections;
  for (int i = 0; i < count; ++i) {
    connections.push_back(std::make_unique<RawConnection>(port, 5000, "127.0.0." + std::to_string(2 + i % addresses)));
    if (!opening.empty()) connections.back()->send(opening);
  }
  // The server has taken them all in before the test goes on.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  return connections;
}

class ServerLimits : public ServerFixture {
 protected:
  void expectSaved(const std::string& user) {
    const auto saved = client().post("/stovanel/usersave.php", {{"USERID", user}, {"SAVEDATA", "kept"}});
    ASSERT_TRUE(saved) << user;
    EXPECT_EQ(KesJson::getInt(*saved, "RESULT"), 0) << user;
  }
};

TEST_P(ServerLimits, IdleSocketsFillingTheConnectionCapGiveWayToAWholeRequest) {
  startServer({"--max-connections", "16"});
  Crowd idle = crowd(server_->port(), 16, 4);
  expectSaved("g-1");
  EXPECT_TRUE(idle.front()->closedWithin(2000)) << "the one idle longest makes room";
  expectSaved("g-2");
}

TEST_P(ServerLimits, HeldBodiesPastTheByteCapGiveWayToASave) {
  startServer({"--max-buffered-bytes", std::to_string(4 * 1024 * 1024)});
  const std::size_t declared = 1024 * 1024;
  const std::string holding = "POST /stovanel/usersave.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                              "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                              std::to_string(declared) + "\r\n\r\n" + std::string(declared - 1, 'd');
  Crowd holders = crowd(server_->port(), 12, 3, holding);
  expectSaved("g-1");
  std::size_t stillOpen = 0;
  for (auto& holder : holders) stillOpen += holder->closedWithin(1000) ? 0 : 1;
  // Each holds a mebibyte; four fit under the cap, beside the save's few bytes.
  EXPECT_LE(stillOpen, 3u);
}

TEST_P(ServerLimits, TricklingSocketsFromThePlayersOwnAddressLeaveRoomForTheirSaves) {
  startServer({"--connections-per-address", "8"});
  Crowd trickling;
  for (int i = 0; i < 30; ++i) {
    trickling.push_back(std::make_unique<RawConnection>(server_->port(), 1000, "127.0.0.1"));
    trickling.back()->send("POST /stovanel/usersave.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Waiting: ");
  }
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  for (int i = 0; i < 5; ++i) expectSaved("g-" + std::to_string(i));
}

TEST_P(ServerLimits, ShortOfDescriptorsTheServerKeepsSomeFreeAndSaysSoQuietly) {
  const std::filesystem::path log =
      std::filesystem::temp_directory_path() / ("stovanel-limits-" + std::to_string(::getpid()) + ".log");
  std::filesystem::remove(log);
  server_.reset();
  server_ = std::make_unique<ServerProcess>(database_->url(),
                                            std::vector<std::string>{"--threads", "2", "--spare-descriptors", "8"},
                                            log.string());
  const pid_t pid = server_->pid();
  const auto open = static_cast<rlim_t>(
      std::distance(std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"), {}));
  rlimit limit{};
  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &limit), 0);
  // Room for a few dozen connections beside the spare descriptors and the database's.
  limit.rlim_cur = open + 64;
  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &limit, nullptr), 0);
  Crowd idle = crowd(server_->port(), 400, 8);
  for (int i = 0; i < 3; ++i) expectSaved("g-" + std::to_string(i));
  idle.clear();
  server_->stop();
  std::ifstream file(log);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  std::size_t warnings = 0;
  for (auto at = text.find("Too many open files"); at != std::string::npos;
       at = text.find("Too many open files", at + 1)) {
    ++warnings;
  }
  EXPECT_LE(warnings, 1u) << text.substr(0, 2000);
  std::filesystem::remove(log);
}

STOVANEL_ON_BOTH_DATABASES(ServerLimits);

}  // namespace
