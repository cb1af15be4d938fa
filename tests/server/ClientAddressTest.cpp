// The client's address behind a proxy: real HAProxy sending the PROXY protocol
// (versions 1 and 2) to a real server, X-Forwarded-For, and peers that are not trusted
// trying either.
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <thread>

#include <boost/asio/ip/tcp.hpp>

#include "RawConnection.h"
#include "ServerFixture.h"
#include "core/ServerEnvelope.h"

namespace {

constexpr const char* kHaproxy = "/usr/sbin/haproxy";

// Port 0 has the kernel pick an unused port. The acceptor closes on return, which leaves the
// number for HAProxy to bind.
int freePort() {
  boost::asio::io_context context;
  boost::asio::ip::tcp::acceptor acceptor(context, {boost::asio::ip::make_address("127.0.0.1"), 0});
  return acceptor.local_endpoint().port();
}

// HAProxy in TCP mode in front of the server, one listener per PROXY protocol version.
class Haproxy {
 public:
  // Both ports are chosen before the configuration is written, and the constructor returns only
  // after waiting for HAProxy to listen on them. The process id in the folder's name keeps test
  // processes running side by side out of each other's configuration.
  Haproxy(int serverPort) : folder_(std::filesystem::temp_directory_path() /
                                    ("stovanel-haproxy-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(folder_);
    version1_ = freePort();
    version2_ = freePort();
    const std::string server = "127.0.0.1:" + std::to_string(serverPort);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the fork lets HAProxy read it.
    std::ofstream(folder_ / "haproxy.cfg")
        << "global\n  maxconn 1000\n"
        << "defaults\n  mode tcp\n  timeout connect 5s\n  timeout client 30s\n  timeout server 30s\n"
        << "frontend version1\n  bind 127.0.0.1:" << version1_ << "\n  default_backend game1\n"
        << "frontend version2\n  bind 127.0.0.1:" << version2_ << "\n  default_backend game2\n"
        << "backend game1\n  server game " << server << " send-proxy\n"
        << "backend game2\n  server game " << server << " send-proxy-v2\n";
    pid_ = fork();
    if (pid_ < 0) throw std::runtime_error("fork");
    if (pid_ == 0) {
      const std::string config = (folder_ / "haproxy.cfg").string();
      // With -db HAProxy stays in the foreground, so the pid from fork is the process the
      // destructor signals. In background mode the child would exit and leave the proxy running.
      execl(kHaproxy, kHaproxy, "-db", "-q", "-f", config.c_str(), static_cast<char*>(nullptr));
      // Reached only when execl fails. _exit skips the exit handlers and buffered output the child
      // copied from the test process.
      _exit(127);
    }
    // At most 100 pauses of 50 ms, about five seconds, ending as soon as both ports accept.
    for (int tries = 0; tries < 100 && !listening(); ++tries) {
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
  }
  ~Haproxy() {
    ::kill(pid_, SIGTERM);
    // Reaps the child, so no zombie is left and HAProxy has ended before its folder goes.
    waitpid(pid_, nullptr, 0);
    std::filesystem::remove_all(folder_);
  }
  // A copy would signal the same process and remove the same folder a second time.
  Haproxy(const Haproxy&) = delete;
  Haproxy& operator=(const Haproxy&) = delete;

  int port(int version) const { return version == 1 ? version1_ : version2_; }

 private:
  // Tries a real connection to each port; one refusal is enough to keep the constructor waiting.
  bool listening() const {
    for (const int port : {version1_, version2_}) {
      boost::asio::io_context context;
      boost::asio::ip::tcp::socket socket(context);
      boost::system::error_code error;
      socket.connect({boost::asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)}, error);
      if (error) return false;
    }
    return true;
  }

  std::filesystem::path folder_;
  pid_t pid_ = -1;
  int version1_ = 0;
  int version2_ = 0;
};

std::string loadPost() { return sealedPost("/stovanel/userload.php", Json{{"USERID", "g-1"}}.dump()); }

// A wrong coupon code, with an X-Forwarded-For line when one is given.
std::string couponPost(const std::string& user, const std::string& forwardedFor) {
  std::string post = sealedPost("/coupon/v2/coupon_block.php",
                                Json{{"GAMENAME", "m.fernwick.stovanel"}, {"USERNAME", user}, {"CODE", "WRONG"}}.dump());
  // The first CRLF ends the request line, so two characters past it the new line becomes the first
  // header.
  if (!forwardedFor.empty()) post.insert(post.find("\r\n") + 2, "X-Forwarded-For: " + forwardedFor + "\r\n");
  return post;
}

// Gives -1 when the body does not open, is not JSON or has no RESULT number, so none of these can
// pass for an expected result.
int resultOf(const RawConnection::Answer& answer) {
  const auto text = ServerEnvelope::open(answer.body());
  if (!text) return -1;
  return static_cast<int>(KesJson::getInt(KesJson::parse(*text).value_or(Json::object()), "RESULT").value_or(-1));
}

class ClientAddresses : public ServerFixture {};

TEST_P(ClientAddresses, PlayersBehindHaproxyAreLimitedEachByTheirOwnAddress) {
  ASSERT_TRUE(std::filesystem::exists(kHaproxy)) << "HAProxy is missing: bash scripts/setup.sh installs it";
  startServer({"--trusted-proxy", "127.0.0.1", "--connections-per-address", "3"});
  const Haproxy haproxy(server_->port());
  for (const int version : {1, 2}) {
    // Through the proxy every connection reaches the server from 127.0.0.1.
    RawConnection player(haproxy.port(version), 2000, "127.0.0.3");
    ASSERT_TRUE(player.send(loadPost())) << version;
    ASSERT_TRUE(player.read()) << version;
    // Idle sockets, each reaching the server after the last.
    std::vector<std::unique_ptr<RawConnection>> crowd;
    // With three places for the address, the fourth socket pushes out the first, the fifth the
    // second and the sixth the third. That is why crowd[0] to crowd[2] must be closed below.
    for (int i = 0; i < 6; ++i) {
      crowd.push_back(std::make_unique<RawConnection>(haproxy.port(version), 2000, "127.0.0.2"));
      std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    // The crowd's address made room from its own connections, never from the player's,
    // which has waited longest of all.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(crowd[i]->closedWithin(2000)) << version << " " << i;
    ASSERT_TRUE(player.send(loadPost())) << version;
    EXPECT_TRUE(player.read()) << version;
  }
}

TEST_P(ClientAddresses, APeerNotTrustedMayNotSpeakForOthers) {
  startServer({"--trusted-proxy", "10.9.9.9"});
  // The length is given because the bytes contain zeros; without it the string would end at the
  // first one.
  std::string version2("\r\n\r\n\0\r\nQUIT\n\x21\x11\x00\x0c", 16);
  version2 += std::string("\xc0\x00\x02\x01\xc0\x00\x02\x02\x1f\x90\x00\x50", 12);
  const struct {
    const char* name;
    std::string header;
  } cases[] = {
      {"version 1", "PROXY TCP4 192.0.2.1 192.0.2.2 8080 80\r\n"},
      {"version 2", version2},
      {"version 1, broken", "PROXY TCP4 nowhere\r\n"},
  };
  for (const auto& c : cases) {
    RawConnection raw(server_->port());
    // A complete load request follows the header, so the server is not left waiting for more bytes
    // before it answers.
    raw.send(c.header + loadPost());
    const auto answer = raw.read();
    ASSERT_TRUE(answer) << c.name;
    EXPECT_EQ(answer->result_int(), 400) << c.name;
    // The connection has to end as well, so the load request behind the refused header gets no
    // answer of its own.
    EXPECT_TRUE(raw.closedByServer()) << c.name;
  }
}

TEST_P(ClientAddresses, ForwardedForNamesTheClientOnlyFromATrustedProxy) {
  startServer({"--trusted-proxy", "127.0.0.1", "--coupon-address-failures", "2"});
  const struct {
    const char* name;
    const char* source;
    std::vector<int> results;  // wrong code, then held back once the address has failed twice
  } cases[] = {
      {"from the proxy: each client its own address", "127.0.0.1", {10, 10, 10}},
      {"from elsewhere: the header is ignored", "127.0.0.2", {10, 10, 15}},
  };
  int user = 0;
  for (const auto& c : cases) {
    for (std::size_t i = 0; i < c.results.size(); ++i) {
      RawConnection raw(server_->port(), 5000, c.source);
      ASSERT_TRUE(raw.send(couponPost("g-" + std::to_string(++user), "198.51.100." + std::to_string(user))));
      const auto answer = raw.read();
      ASSERT_TRUE(answer) << c.name;
      EXPECT_EQ(resultOf(*answer), c.results[i]) << c.name << " try " << i;
    }
  }
}

STOVANEL_ON_BOTH_DATABASES(ClientAddresses);

}  // namespace
