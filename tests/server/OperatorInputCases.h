#pragma once
#include <string>
#include <vector>

// What an operator may type wrong, the same for stovanel-admin and the console: each
// case is refused by both, and the refusal names the rule.
struct CouponInputCase {
  const char* what;
  std::string code;
  std::string kind;
  std::string amount;
  std::string seconds;  // GOLDUP and SUCCESSUP only
  std::string uses;     // empty: any number
  const char* refusalSays;

  std::string reward() const { return kind + "|" + amount + (seconds.empty() ? "" : "|" + seconds); }
};

inline const std::vector<CouponInputCase>& refusedCoupons() {
  static const std::vector<CouponInputCase> cases = {
      {"a world the game lacks", "W15", "WORLD", "15", "", "", "no world 15"},
      {"a world far past the last", "W99", "WORLD", "99", "", "", "no world 99"},
      {"a code longer than the game's field", std::string(25, 'A'), "GOLD", "5", "", "", "at most 24 characters"},
      {"a code with a leading space", " LEAD", "GOLD", "5", "", "", "space"},
      {"a code with a trailing space", "TRAIL ", "GOLD", "5", "", "", "space"},
      {"a code with a tab", "TA\tB", "GOLD", "5", "", "", "control characters"},
      {"no players", "NONE", "GOLD", "5", "", "0", "at least 1"},
      {"fewer than no players", "NEG", "GOLD", "5", "", "-3", "at least 1"},
      {"players that are no number", "ABC", "GOLD", "5", "", "many", "at least 1"},
  };
  return cases;
}

// What is accepted at the edges of the same rules.
inline const std::vector<CouponInputCase>& acceptedCoupons() {
  static const std::vector<CouponInputCase> cases = {
      {"the last world", "W14", "WORLD", "14", "", "", ""},
      {"24 characters of Hangul, more bytes than characters", "쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰쿠폰", "GOLD", "5", "",
       "", ""},
      {"a space inside", "TWO WORDS", "GOLD", "5", "", "1", ""},
  };
  return cases;
}

struct GameInputCase {
  const char* what;
  std::string package;
  std::string name;
  std::string iconUrl;
  const char* refusalSays;
};

inline const std::vector<GameInputCase>& refusedGames() {
  static const std::vector<GameInputCase> cases = {
      {"an icon address breaking out of its attribute", "com.fernwick.tent", "Tent",
       "http://127.0.0.1/a.png\" onerror=\"alert(5)", "icon"},
      {"an icon address with a space", "com.fernwick.tent", "Tent", "http://127.0.0.1/a b.png", "icon"},
      {"an icon address with a single quote", "com.fernwick.tent", "Tent", "http://127.0.0.1/a'.png", "icon"},
      {"an icon address with angle brackets", "com.fernwick.tent", "Tent", "http://127.0.0.1/<a>.png", "icon"},
      {"an icon address without a host", "com.fernwick.tent", "Tent", "http://", "icon"},
      {"an icon address with a password", "com.fernwick.tent", "Tent", "http://ada:secret@127.0.0.1/t.png", "icon"},
      {"an icon address that is relative", "com.fernwick.tent", "Tent", "/icons/a.png", "icon"},
      {"an icon address of another scheme", "com.fernwick.tent", "Tent", "ftp://127.0.0.1/t.png", "icon"},
      {"an icon address of a file", "com.fernwick.tent", "Tent", "file:///etc/passwd", "icon"},
      {"an icon address of a script", "com.fernwick.tent", "Tent", "javascript:alert(1)", "icon"},
      {"a package of markup", "<script>alert(1)</script>", "Tent", "http://127.0.0.1/t.png", "package name"},
      {"a package with a space", "com.fernwick tent", "Tent", "http://127.0.0.1/t.png", "package name"},
      {"a package with a slash", "com.fernwick/tent", "Tent", "http://127.0.0.1/t.png", "package name"},
      {"a name of two lines", "com.fernwick.tent", "Tent\nTwo", "http://127.0.0.1/t.png", "one line"},
      {"a name with a tab", "com.fernwick.tent", "Tent\tTwo", "http://127.0.0.1/t.png", "one line"},
      {"no name", "com.fernwick.tent", "", "http://127.0.0.1/t.png", "needs a package and a name"},
  };
  return cases;
}
