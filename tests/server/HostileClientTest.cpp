// Clients no game would be: oversized, slow, pipelining, smuggling and header-stuffing
// ones, written byte for byte on raw connections to a real server on 127.0.0.1.
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "RawConnection.h"
#include "ServerFixture.h"
#include "core/ServerEnvelope.h"

namespace {

using Clock = std::chrono::steady_clock;

long long millisSince(Clock::time_point start) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

std::string saveJson(const std::string& user, const std::string& data) {
  return Json{{"USERID", user}, {"SAVEDATA", data}}.dump();
}

std::string loadJson(const std::string& user) { return Json{{"USERID", user}}.dump(); }

// A body that is not sealed or not JSON gives an empty object, so a later check of its RESULT
// fails instead of reading a missing value.
Json opened(const RawConnection::Answer& answer) {
  const auto text = ServerEnvelope::open(answer.body());
  if (!text) return Json::object();
  return KesJson::parse(*text).value_or(Json::object());
}

// The form body of a save, as sealedPost writes it, without its header.
std::string saveForm(const std::string& user, const std::string& data) {
  const std::string post = sealedPost("/stovanel/usersave.php", saveJson(user, data));
  // The first empty line ends the header; the 4 skips its "\r\n\r\n".
  return post.substr(post.find("\r\n\r\n") + 4);
}

// Frames body as an HTTP chunked body: each chunk has its size in hex, then its bytes, and a chunk
// of size 0 ends it. Ten bytes in pieces of 7 become a chunk "7", a chunk "3" and the closing "0".
// piece must not be 0, or the loop would never advance.
std::string chunked(const std::string& body, std::size_t piece) {
  std::string framed;
  for (std::size_t at = 0; at < body.size(); at += piece) {
    const std::string part = body.substr(at, piece);
    char size[32];
    std::snprintf(size, sizeof size, "%zx\r\n", part.size());
    framed += size + part + "\r\n";
  }
  return framed + "0\r\n\r\n";
}

// Ends after a header line without the empty line that closes the header, so that each test can
// add its own framing.
constexpr const char* kSaveHeader =
    "POST /stovanel/usersave.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    "Content-Type: application/x-www-form-urlencoded\r\n";

// The CPU time a process has used so far, in seconds.
double cpuSeconds(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  // The command name may itself contain spaces and parentheses, so the fields are counted from the
  // last ')', with 2 added to skip it and the space after it.
  std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Fields after the command's closing parenthesis; user and system time are the 12th and 13th.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  double ticks = 0;
  for (int i = 1; i <= 13 && fields >> field; ++i) {
    if (i >= 12) ticks += std::stod(field);
  }
  // The kernel counts in clock ticks: at 100 ticks a second, 250 ticks are 2.5 seconds.
  return ticks / static_cast<double>(::sysconf(_SC_CLK_TCK));
}

class HostileClients : public ServerFixture {
 protected:
  // Gives none both when there is no answer and for any RESULT but 0, including the 4 of a user
  // with nothing saved.
  std::optional<std::string> loaded(const std::string& user) {
    const auto answer = client().post("/stovanel/userload.php", {{"USERID", user}});
    if (!answer || KesJson::getInt(*answer, "RESULT") != 0) return std::nullopt;
    return KesJson::getText(*answer, "SAVEDATA");
  }
};

TEST_P(HostileClients, TheBodyLimitHoldsOnDecodedBytesWhateverTheFraming) {
  startServer({"--max-body", "4096"});
  const std::string small = saveForm("g-small", "fits");
  const std::string large = saveForm("g-large", std::string(6000, 'A'));
  // A body past the limit is still answered in the game's way, status 200 with a sealed RESULT of
  // 3, whether its length was declared or found out chunk by chunk. Lengths that are no usable
  // number get a plain 400 and a compressed body gets 415.
  const struct {
    const char* name;
    std::string request;
    int status;
    int result;  // the sealed answer's RESULT, or -1 for a plain refusal
  } cases[] = {
      {"chunked under the limit", std::string(kSaveHeader) + "Transfer-Encoding: chunked\r\n\r\n" + chunked(small, 7),
       200, 0},
      {"chunked past the limit", std::string(kSaveHeader) + "Transfer-Encoding: chunked\r\n\r\n" + chunked(large, 1000),
       200, 3},
      {"declared past the limit",
       std::string(kSaveHeader) + "Content-Length: " + std::to_string(large.size()) + "\r\n\r\n" + large, 200, 3},
      {"length of 10^23", std::string(kSaveHeader) + "Content-Length: 100000000000000000000000\r\n\r\n", 400, -1},
      {"negative length", std::string(kSaveHeader) + "Content-Length: -5\r\n\r\n", 400, -1},
      {"compressed", std::string(kSaveHeader) + "Content-Encoding: gzip\r\nContent-Length: 20\r\n\r\n" +
                         std::string(20, 'x'), 415, -1},
  };
  for (const auto& c : cases) {
    RawConnection raw(server_->port());
    const auto start = Clock::now();
    ASSERT_TRUE(raw.send(c.request)) << c.name;
    const auto answer = raw.read();
    ASSERT_TRUE(answer) << c.name;
    // The two cases with an impossible length never send a body, so a server that waited for one
    // would miss this bound.
    EXPECT_LT(millisSince(start), 1000) << c.name;
    EXPECT_EQ(answer->result_int(), c.status) << c.name;
    if (c.result >= 0) {
      EXPECT_EQ(KesJson::getInt(opened(*answer), "RESULT"), c.result) << c.name;
    }
    // After a refusal the connection must not be used again: bytes of the refused body that were
    // never read would be taken for the next request.
    if (c.result != 0) {
      EXPECT_TRUE(raw.closedByServer()) << c.name;
    }
  }
  EXPECT_EQ(loaded("g-small"), "fits");
  EXPECT_FALSE(loaded("g-large").has_value());
}

TEST_P(HostileClients, StalledAndTricklingClientsHoldNoWorker) {
  startServer({"--threads", "2", "--header-deadline-ms", "1000"});
  std::vector<std::unique_ptr<RawConnection>> stalled;
  // Sixteen unfinished headers against two threads: if each held a thread while it waited, none
  // would be left for the save below.
  for (int i = 0; i < 16; ++i) {
    stalled.push_back(std::make_unique<RawConnection>(server_->port()));
    ASSERT_TRUE(stalled.back()->send("POST /stovanel/usersave.php HTTP/1.1\r\nHo"));
  }
  const auto start = Clock::now();
  GameClient game = client();
  const auto saved = game.post("/stovanel/usersave.php", Json::parse(saveJson("g-1", "kept")));
  ASSERT_TRUE(saved);
  EXPECT_EQ(KesJson::getInt(*saved, "RESULT"), 0);
  // Half of the 1000 ms deadline, so the save cannot have been served merely because the stalled
  // clients had been dropped by then.
  EXPECT_LT(millisSince(start), 500);

  // The deadline covers the whole header, however steadily its bytes arrive.
  RawConnection trickler(server_->port());
  const auto trickleStart = Clock::now();
  // One byte every 100 ms. A deadline that began again with each byte would let this run to its
  // 4000 ms end; with one for the whole header, send starts to fail soon after 1000 ms, and 2500
  // leaves room for a slow machine.
  while (millisSince(trickleStart) < 4000 && trickler.send("X")) {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  EXPECT_LT(millisSince(trickleStart), 2500);
  for (auto& connection : stalled) EXPECT_TRUE(connection->closedByServer());
}

TEST_P(HostileClients, AnAddressAtItsCapMakesRoomFromItsLongestWaitingConnection) {
  startServer({"--connections-per-address", "4"});
  // Idle, each taken in after the last, so the first has waited longest.
  std::vector<std::unique_ptr<RawConnection>> held;
  for (int i = 0; i < 4; ++i) {
    held.push_back(std::make_unique<RawConnection>(server_->port(), 2000));
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  RawConnection fifth(server_->port());
  ASSERT_TRUE(fifth.send(sealedPost("/stovanel/userload.php", loadJson("g-1"))));
  // The fifth connection is over the cap of 4 and yet is answered, because the first one held is
  // closed for it.
  EXPECT_TRUE(fifth.read());
  EXPECT_TRUE(held.front()->closedWithin(2000));
  // Starts at 1 because held[0] has given way. These three and the fifth fill the cap again, and
  // the requests make each of them a connection that was answered a moment ago.
  for (std::size_t i = 1; i < held.size(); ++i) {
    ASSERT_TRUE(held[i]->send(sealedPost("/stovanel/userload.php", loadJson("g-1")))) << i;
    EXPECT_TRUE(held[i]->read()) << i;
  }
  // Every one of the address's connections has just been answered: none gives way, and
  // the newcomer is turned away instead.
  RawConnection sixth(server_->port(), 2000);
  EXPECT_TRUE(sixth.closedWithin(2000));
  for (std::size_t i = 1; i < held.size(); ++i) {
    ASSERT_TRUE(held[i]->send(sealedPost("/stovanel/userload.php", loadJson("g-1")))) << i;
    EXPECT_TRUE(held[i]->read()) << i;
  }
}

TEST_P(HostileClients, RunningOutOfFileDescriptorsWaitsInsteadOfSpinning) {
  const pid_t pid = server_->pid();
  const auto open = static_cast<rlim_t>(std::distance(
      std::filesystem::directory_iterator("/proc/" + std::to_string(pid) + "/fd"), {}));
  rlimit plenty{};
  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, nullptr, &plenty), 0);
  // Leaves room for about four more descriptors, so most of the 16 connections below cannot be
  // accepted. Only the soft limit is lowered; with the hard one kept, it can be raised again
  // later.
  const rlimit few{open + 4, plenty.rlim_max};
  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &few, nullptr), 0);
  std::vector<std::unique_ptr<RawConnection>> waiting;
  for (int i = 0; i < 16; ++i) waiting.push_back(std::make_unique<RawConnection>(server_->port()));
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  // Measured after a pause in which the server runs into the limit. A loop that retried accept
  // without waiting would use close to a full second of CPU time in the second that follows, far
  // over the 0.3 allowed.
  const double before = cpuSeconds(pid);
  std::this_thread::sleep_for(std::chrono::seconds(1));
  EXPECT_LT(cpuSeconds(pid) - before, 0.3) << "the server spun on a failing accept";

  ASSERT_EQ(::prlimit(pid, RLIMIT_NOFILE, &plenty, nullptr), 0);
  // Closing the waiting clients lets the server free their descriptors; the save then shows that
  // it accepts connections again.
  waiting.clear();
  const auto saved = client().post("/stovanel/usersave.php", Json::parse(saveJson("g-1", "kept")));
  ASSERT_TRUE(saved);
  EXPECT_EQ(KesJson::getInt(*saved, "RESULT"), 0);
}

TEST_P(HostileClients, PipelinedRequestsAreEachAnsweredInOrder) {
  std::string pipeline;
  for (int i = 0; i < 10; ++i) pipeline += sealedPost("/stovanel/usersave.php", saveJson("g-1", "v" + std::to_string(i)));
  pipeline += sealedPost("/stovanel/userload.php", loadJson("g-1"));
  RawConnection raw(server_->port());
  // All eleven requests are written before the first answer is read, so they wait in the
  // connection together.
  ASSERT_TRUE(raw.send(pipeline));
  for (int i = 0; i < 10; ++i) {
    const auto answer = raw.read();
    ASSERT_TRUE(answer) << "save " << i;
    EXPECT_EQ(KesJson::getInt(opened(*answer), "RESULT"), 0) << "save " << i;
  }
  const auto load = raw.read();
  ASSERT_TRUE(load);
  // Seeing the last value shows that the saves were also carried out in order, not only answered
  // in order.
  EXPECT_EQ(KesJson::getText(opened(*load), "SAVEDATA"), "v9");
}

TEST_P(HostileClients, ARequestInsideAnotherOnesBodyIsNeverRun) {
  const std::string smuggled = sealedPost("/stovanel/usersave.php", saveJson("g-smuggled", "stolen"));
  // Completes a header with exactly the length of the smuggled request, which makes those bytes
  // the body of the carrier and not a request of their own.
  const auto declaring = [&smuggled](const std::string& start) {
    return start + "Content-Length: " + std::to_string(smuggled.size()) + "\r\n\r\n";
  };
  // In the last case the two framings disagree. By the chunked one the body ends with its five
  // bytes "0\r\n\r\n" and the smuggled bytes come after it; by the length, which is 5 larger than
  // the smuggled request, they are still part of the body.
  const struct {
    const char* name;
    std::string carrier;  // everything before the smuggled bytes
  } cases[] = {
      {"unknown page", declaring("POST /nosuch HTTP/1.1\r\nHost: 127.0.0.1\r\n")},
      {"body of a GET", declaring("GET /GetList.php?Type=GetList_V2 HTTP/1.1\r\nHost: 127.0.0.1\r\n")},
      {"page without its form", declaring(std::string(kSaveHeader))},
      {"length and chunked at once",
       std::string(kSaveHeader) + "Transfer-Encoding: chunked\r\nContent-Length: " +
           std::to_string(smuggled.size() + 5) + "\r\n\r\n0\r\n\r\n"},
  };
  for (const auto& c : cases) {
    RawConnection raw(server_->port());
    // Sent apart, as a network would deliver them, so a server that reads the carrier
    // alone would meet the smuggled bytes as the start of a request.
    ASSERT_TRUE(raw.send(c.carrier)) << c.name;
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    // The result is not checked here or for the load below, since the server may already have
    // closed the connection.
    raw.send(smuggled);
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    raw.send(sealedPost("/stovanel/userload.php", loadJson("g-smuggled")));
    // Either the carrier and then the load are answered, or the connection is closed;
    // the smuggled save is never one of the answers.
    if (raw.read()) {
      if (const auto load = raw.read()) {
        // 4 means that nothing is saved for this user. Had the smuggled save run, its own answer
        // with a RESULT of 0 would have come in this place.
        EXPECT_EQ(KesJson::getInt(opened(*load), "RESULT"), 4) << c.name;
      }
    }
    // Asks again on a new connection, which also covers the cases where the server closed the
    // first one without an answer.
    EXPECT_EQ(loaded("g-smuggled"), std::nullopt) << c.name;
  }
}

TEST_P(HostileClients, HeadersPastTheirCapsAreAnswered431) {
  startServer({"--max-header", "8192", "--max-header-lines", "50"});
  // Each header line is the name, the value and a line end, so 40 lines of 100 come to about 4300
  // bytes and stay within both caps. 200 lines of 1 are only about 2000 bytes and pass the line
  // cap alone, while one line of 9000 passes the size cap alone.
  const auto withHeaders = [](int lines, std::size_t length) {
    std::string request = "GET /GetList.php?Type=GetList_V2 HTTP/1.1\r\nHost: 127.0.0.1\r\n";
    for (int i = 0; i < lines; ++i) request += "X-" + std::to_string(i) + ": " + std::string(length, 'v') + "\r\n";
    return request + "\r\n";
  };
  const struct {
    const char* name;
    std::string request;
    bool refused;
  } cases[] = {
      {"within both caps", withHeaders(40, 100), false},
      {"too many lines", withHeaders(200, 1), true},
      {"one line too long", withHeaders(1, 9000), true},
      {"many long lines", withHeaders(100, 1000), true},
  };
  for (const auto& c : cases) {
    RawConnection raw(server_->port());
    // The server may stop reading before the whole header is written.
    raw.send(c.request);
    const auto answer = raw.read();
    ASSERT_TRUE(answer) << c.name;
    // Compares two truth values, so it also fails if the request within both caps is answered 431.
    EXPECT_EQ(answer->result_int() == 431, c.refused) << c.name << ": " << answer->result_int();
  }
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Sqlite, HostileClients, ::testing::Values(Backend::Sqlite), backendName);
