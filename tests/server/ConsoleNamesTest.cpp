// The Host headers the operators' console answers.
#include <gtest/gtest.h>

#include "server/console/ConsoleNames.h"

namespace {

// A name given without a port answers on the console's port or with none, in either case of
// letters; a name given with a port answers only with exactly that port. Names are compared whole,
// so a longer name with the same ending fails.
TEST(ConsoleNames, OnlyTheListenAddressAndTheGivenNamesAreAnswered) {
  const ConsoleNames v4("127.0.0.1", 8081, {"Console.Example", "ops.example:8443"});
  // The listen address is given bare, but a Host header must carry it in brackets.
  const ConsoleNames v6("::1", 8081, {});
  const struct {
    const char* name;
    // A reference, so v4 and v6 have to outlive the table.
    const ConsoleNames& names;
    const char* host;
    bool allowed;
  } cases[] = {
      {"the listen address", v4, "127.0.0.1:8081", true},
      {"the listen address on another port", v4, "127.0.0.1:9000", false},
      {"a name with the console's port", v4, "console.example:8081", true},
      {"a name in another case, no port", v4, "CONSOLE.example", true},
      {"a name on another port", v4, "console.example:9000", false},
      {"a name given with its port", v4, "ops.example:8443", true},
      {"that name without it", v4, "ops.example", false},
      {"another site's name", v4, "attacker.example:8081", false},
      {"a name that ends like one", v4, "evilconsole.example", false},
      {"no Host", v4, "", false},
      {"IPv6 listen address", v6, "[::1]:8081", true},
      {"IPv6 without brackets", v6, "::1", false},
      {"IPv6 on another port", v6, "[::1]:1", false},
  };
  for (const auto& c : cases) EXPECT_EQ(c.names.allows(c.host), c.allowed) << c.name;
}

}  // namespace
