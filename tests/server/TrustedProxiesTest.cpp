// Whose word on a client's address the server takes.
#include <gtest/gtest.h>

#include <stdexcept>

#include "server/http/TrustedProxies.h"

namespace {

TEST(TrustedProxies, ForwardedForNamesTheClientOnlyPastTrustedHops) {
  const TrustedProxies proxies({"127.0.0.1", "10.0.0.0/8", "2001:db8::/32"});
  const struct {
    const char* name;
    const char* connection;
    const char* forwardedFor;
    const char* client;
  } cases[] = {
      {"no proxy: the header is ignored", "192.0.2.5", "198.51.100.1", "192.0.2.5"},
      {"one trusted hop", "127.0.0.1", "198.51.100.1", "198.51.100.1"},
      {"spaces and a port", "127.0.0.1", " 198.51.100.1:4711 ", "198.51.100.1"},
      {"IPv6 in brackets with a port", "127.0.0.1", "[2001:db9::7]:80", "2001:db9::7"},
      {"a client's own forged entry stays left of the real one", "127.0.0.1", "203.0.113.9, 198.51.100.1",
       "198.51.100.1"},
      {"trusted hops are walked past", "127.0.0.1", "198.51.100.1, 10.1.2.3, 10.4.5.6", "198.51.100.1"},
      {"a network of IPv6 proxies", "2001:db8::9", "198.51.100.1", "198.51.100.1"},
      {"every hop trusted: the farthest", "127.0.0.1", "10.1.1.1,10.2.2.2", "10.1.1.1"},
      {"a broken entry ends the walk", "127.0.0.1", "198.51.100.1, not-an-address", "127.0.0.1"},
      {"an empty header", "127.0.0.1", "", "127.0.0.1"},
      {"an IPv4 peer as IPv6 is the same peer", "::ffff:127.0.0.1", "198.51.100.1", "198.51.100.1"},
  };
  for (const auto& c : cases) EXPECT_EQ(proxies.clientOf(c.connection, c.forwardedFor), c.client) << c.name;
}

TEST(TrustedProxies, ANetworkCoversOnlyItsPrefix) {
  const TrustedProxies proxies({"10.1.0.0/16", "192.0.2.128/25"});
  EXPECT_TRUE(proxies.trusts("10.1.200.3"));
  EXPECT_FALSE(proxies.trusts("10.2.0.1"));
  EXPECT_TRUE(proxies.trusts("192.0.2.200"));
  EXPECT_FALSE(proxies.trusts("192.0.2.127"));
  EXPECT_FALSE(proxies.trusts("not an address"));
  EXPECT_FALSE(TrustedProxies().trusts("127.0.0.1"));
}

// Prefix lengths end at 32 for IPv4 and 128 for IPv6, so 33 and 129 are one too many. The others
// lack a numeric address or a plain number after the slash.
TEST(TrustedProxies, AnEntryThatIsNeitherAddressNorNetworkIsRefused) {
  for (const char* entry : {"proxy.example", "10.0.0.0/33", "::/129", "10.0.0.0/", "10.0.0.0/8x", "/8"}) {
    EXPECT_THROW(TrustedProxies({entry}), std::invalid_argument) << entry;
  }
}

}  // namespace
