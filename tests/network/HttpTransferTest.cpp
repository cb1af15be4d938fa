#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "StandInServer.h"
#include "services/HttpTransfer.h"

namespace {

constexpr std::size_t kLimit = HttpTransfer::kAnswerBytes;

// An answer beyond the limit is a failed exchange that holds no more than the limit on
// the way, however much the server sends or says it will send.
TEST(HttpTransfer, AnAnswerLargerThanTheLimitFailsWithoutBeingHeld) {
  const struct {
    const char* what;
    std::string head;
    std::optional<std::size_t> bodyBytes;
    bool fits;
  } cases[] = {
      {"exactly the limit", "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(kLimit) + "\r\n\r\n", kLimit,
       true},
      {"one byte more, its length unsaid", "HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", kLimit + 1, false},
      {"a length of 100 GiB, sent without end", "HTTP/1.1 200 OK\r\nContent-Length: 107374182400\r\n\r\n",
       std::nullopt, false},
      {"an error page without end", "HTTP/1.1 500 Internal Server Error\r\nConnection: close\r\n\r\n",
       std::nullopt, false},
  };
  for (const auto& c : cases) {
    StreamingServer server(c.head, c.bodyBytes);
    const auto transfer = HttpTransfer::get(server.url(), {5.0, 60.0});
    std::size_t largest = 0;
    // Given up as soon as the answer held passes the limit: an endless one would not end.
    while (!transfer->poll() && largest <= kLimit) {
      largest = std::max(largest, transfer->body().size());
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_LE(largest, kLimit) << c.what;
    if (c.fits) {
      EXPECT_EQ(transfer->error(), "") << c.what;
      EXPECT_EQ(transfer->body(), std::string(kLimit, 'x')) << c.what;
    } else {
      EXPECT_NE(transfer->error(), "") << c.what;
      EXPECT_EQ(transfer->body(), "") << c.what;
    }
  }
}

TEST(HttpTransfer, EachExchangeMayHaveALimitOfItsOwn) {
  for (const std::size_t limit : {std::size_t{0}, std::size_t{1}, std::size_t{100'000}}) {
    StreamingServer server("HTTP/1.1 200 OK\r\nConnection: close\r\n\r\n", limit + 1);
    const auto transfer = HttpTransfer::get(server.url(), {5.0, 60.0, limit});
    while (!transfer->poll()) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(transfer->error(), "the answer is larger than " + std::to_string(limit) + " bytes") << limit;
  }
}

}  // namespace
