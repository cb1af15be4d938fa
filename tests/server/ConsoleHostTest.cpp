// A page of another site whose name was pointed at the console's address (DNS
// rebinding) reaches the console with that name as its Host: it gets no page.
#include <gtest/gtest.h>

#include "RawConnection.h"
#include "ServerFixture.h"

namespace {

class ConsoleHost : public ServerFixture {
 protected:
  std::vector<std::string> suiteArguments() const override {
    return {"--admin-listen", "127.0.0.1:0", "--admin-name", "console.example"};
  }
};

TEST_P(ConsoleHost, AHostThatIsNotTheConsolesGetsNoPage) {
  const std::string own = "127.0.0.1:" + std::to_string(server_->consolePort());
  const struct {
    const char* name;
    std::string hostLine;
    int status;
  } cases[] = {
      {"its own address", "Host: " + own + "\r\n", 0},
      {"its own name", "Host: console.example\r\n", 0},
      {"a rebound name", "Host: attacker.example:" + std::to_string(server_->consolePort()) + "\r\n", 421},
      {"no Host at all", "", 421},
  };
  for (const auto& page : {"/metrics", "/signin"}) {
    for (const auto& c : cases) {
      RawConnection raw(server_->consolePort());
      ASSERT_TRUE(raw.send(std::string("GET ") + page + " HTTP/1.1\r\n" + c.hostLine + "\r\n"));
      const auto answer = raw.read();
      ASSERT_TRUE(answer) << c.name << " " << page;
      if (c.status == 0) {
        EXPECT_NE(answer->result_int(), 421) << c.name << " " << page;
      } else {
        EXPECT_EQ(answer->result_int(), c.status) << c.name << " " << page;
        EXPECT_EQ(answer->body(), "") << c.name << " " << page;
      }
    }
  }
}

STOVANEL_ON_BOTH_DATABASES(ConsoleHost);

}  // namespace
