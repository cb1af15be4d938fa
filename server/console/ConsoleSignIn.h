#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/services/FailureGuard.h"
#include "server/storage/ConsoleSessionStore.h"
#include "server/storage/OperatorStore.h"

// Signing operators in and finding their session again on each request.
//
// Failure paths: a wrong password and an unknown name are answered alike, after the same
// slow hash (an unknown name is checked against a stand-in hash), so neither the answer
// nor its time tells which names exist; once a name or an address has failed
// `failures` times in its window, every sign-in of that name or from that address is
// refused unchecked until the window ends, the right password too. A session is good
// until it expires or its operator is removed, whichever comes first.
class ConsoleSignIn {
 public:
  struct Limits {
    std::int64_t sessionSeconds = 0;
    std::size_t failures = 0;
    std::int64_t windowSeconds = 0;
  };

  enum class Outcome { SignedIn, Refused, HeldBack };

  struct Attempt {
    Outcome outcome = Outcome::Refused;
    // The session cookie's value when signed in.
    std::string token;
  };

  struct Current {
    std::string tokenDigest;
    ConsoleSessionStore::Session session;
  };

  ConsoleSignIn(Database& database, Limits limits);

  Attempt signIn(const std::string& name, const std::string& password, const std::string& address,
                 std::int64_t now);
  std::optional<Current> find(const std::string& token, std::int64_t now) const;
  void signOut(const Current& current) const;
  std::int64_t sessionSeconds() const { return limits_.sessionSeconds; }

 private:
  Limits limits_;
  OperatorStore operators_;
  ConsoleSessionStore sessions_;
  FailureGuard guard_;
  // Checked against when the name is unknown, so that costs the same time as a wrong password.
  std::string standInHash_;
};
