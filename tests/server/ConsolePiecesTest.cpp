// The console's small rules that need no server: reading cookies, operator names,
// password hashes and the escaping of text into pages.
#include <gtest/gtest.h>

#include "server/console/ConsoleCookies.h"
#include "server/console/ConsoleSecrets.h"
#include "server/console/Html.h"
#include "server/console/OperatorName.h"
#include "server/console/PasswordHash.h"

namespace {

// An empty value and no value are different results: "stovanel_console=" is the cookie set to
// nothing, while the bare name without '=' is no cookie. The name appearing inside another
// cookie's value does not count either.
TEST(ConsoleCookies, FindsExactlyTheNamedCookie) {
  const struct {
    const char* header;
    std::optional<std::string> session;
  } cases[] = {
      {"", std::nullopt},
      {"stovanel_console=abc", "abc"},
      {"a=1; stovanel_console=abc; b=2", "abc"},
      {"a=1;stovanel_console=abc", "abc"},
      // A cookie whose name only begins or ends like the session's is another cookie.
      {"stovanel_console_old=x; xstovanel_console=y", std::nullopt},
      {"stovanel_console=", ""},
      {"stovanel_console", std::nullopt},
      {"b=stovanel_console=z", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ConsoleCookies::find(c.header, ConsoleCookies::kSession), c.session) << c.header;
  }
}

// Clearing is done by sending a cookie too, so it has to carry the same attributes as one that
// sets a value. Its Max-Age=0 makes the browser drop it.
TEST(ConsoleCookies, EverySetCookieIsHttpOnlyStrictAndExpires) {
  for (const auto& value : {ConsoleCookies::set("n", "v", 60), ConsoleCookies::clear("n")}) {
    EXPECT_NE(value.find("HttpOnly"), std::string::npos) << value;
    EXPECT_NE(value.find("SameSite=Strict"), std::string::npos) << value;
    EXPECT_NE(value.find("Max-Age="), std::string::npos) << value;
  }
  EXPECT_NE(ConsoleCookies::clear("n").find("Max-Age=0"), std::string::npos);
}

TEST(OperatorName, TakesPlainNamesOnly) {
  const struct {
    std::string name;
    bool usable;
  } cases[] = {
      {"alice", true},       {"ops.team-1_b@x", true}, {std::string(64, 'a'), true},
      {"", false},           {std::string(65, 'a'), false}, {"al ice", false},
      {"a\nb", false},       {"<b>", false},           {"관리자", false},
  };
  // refusal gives a value only for a name it turns down, hence the negation. The length limit lies
  // at 64 characters: 64 pass and 65 do not.
  for (const auto& c : cases) EXPECT_EQ(!OperatorName::refusal(c.name).has_value(), c.usable) << c.name;
}

TEST(PasswordHash, IsASaltedArgon2idStringThatMatchesOnlyItsPassword) {
  const std::string first = PasswordHash::make("correct horse battery");
  const std::string second = PasswordHash::make("correct horse battery");
  EXPECT_EQ(first.rfind("$argon2id$", 0), 0u) << first;
  // Hashes of one password differ, so they cannot be compared as text. An encoded Argon2 string
  // carries its salt, which is how matches can repeat the calculation.
  EXPECT_NE(first, second) << "each hash has its own salt";
  EXPECT_EQ(first.find("correct"), std::string::npos);
  EXPECT_TRUE(PasswordHash::matches(first, "correct horse battery"));
  EXPECT_FALSE(PasswordHash::matches(first, "correct horse batter"));
  EXPECT_FALSE(PasswordHash::matches(first, ""));
  // A stored text that is no hash counts as a mismatch and does not throw.
  EXPECT_FALSE(PasswordHash::matches("not a hash", "correct horse battery"));
}

TEST(ConsoleSecrets, TokensAreFreshAndTheirDigestIsNotTheToken) {
  const std::string token = ConsoleSecrets::randomToken();
  EXPECT_EQ(token.size(), 64u);
  EXPECT_NE(token, ConsoleSecrets::randomToken());
  EXPECT_NE(ConsoleSecrets::tokenDigest(token), token);
  // The digest has no salt, unlike the password hash, so a token seen again can be compared with a
  // digest made earlier.
  EXPECT_EQ(ConsoleSecrets::tokenDigest(token), ConsoleSecrets::tokenDigest(token));
  EXPECT_TRUE(ConsoleSecrets::same(token, token));
  // Lacking its first character, this text has 63 characters; unequal lengths must simply count as
  // different.
  EXPECT_FALSE(ConsoleSecrets::same(token, token.substr(1)));
  EXPECT_FALSE(ConsoleSecrets::same(token, ""));
}

TEST(Html, TextCannotOpenATagOrLeaveAnAttribute) {
  // Both kinds of quote are replaced, so the text stays inside an attribute whichever quote
  // surrounds it. The '&' of the input is escaped once, and the ones the escapes add are left as
  // they are.
  EXPECT_EQ(Html::text(R"html(<img src=x onerror="a('b')"> & co)html"),
            "&lt;img src=x onerror=&quot;a(&#39;b&#39;)&quot;&gt; &amp; co");
  EXPECT_EQ(Html::text("한글 GOLD|500"), "한글 GOLD|500");
}

}  // namespace
