/*
 * Checks operators' passwords and turns a success into a stored session that later requests are
 * matched to. signIn asks the failure guard first, then checks the password, then creates the
 * session; find and signOut work from the token's digest. The raw token goes only to the caller,
 * for the cookie.
 */
#include "server/console/ConsoleSignIn.h"

#include <spdlog/spdlog.h>

#include "server/console/ConsoleSecrets.h"
#include "server/console/PasswordHash.h"

ConsoleSignIn::ConsoleSignIn(Database& database, Limits limits)
    : limits_(limits),
      operators_(database),
      sessions_(database),
      guard_(limits.failures, limits.windowSeconds),
      standInHash_(PasswordHash::make(ConsoleSecrets::randomToken())) {}

ConsoleSignIn::Attempt ConsoleSignIn::signIn(const std::string& name, const std::string& password,
                                             const std::string& address, std::int64_t now) {
  const std::string nameKey = "name:" + name;
  const std::string addressKey = "address:" + address;
  if (!guard_.mayTry(nameKey, now) || !guard_.mayTry(addressKey, now)) {
    spdlog::warn("console: sign-in of {:?} from {} held back after failed sign-ins", name, address);
    return {Outcome::HeldBack, {}};
  }
  const auto hash = operators_.passwordHash(name);
  // Runs before the test for an unknown name, so that both cases pay for the hash.
  const bool matches = PasswordHash::matches(hash.value_or(standInHash_), password);
  if (!hash || !matches) {
    guard_.failed(nameKey, now);
    guard_.failed(addressKey, now);
    spdlog::warn("console: failed sign-in of {:?} from {}", name, address);
    return {Outcome::Refused, {}};
  }
  Attempt signedIn{Outcome::SignedIn, ConsoleSecrets::randomToken()};
  // The store gets the digest, never the token itself. The second random token belongs to the
  // session and is separate from the cookie's.
  sessions_.create(ConsoleSecrets::tokenDigest(signedIn.token),
                   {name, ConsoleSecrets::randomToken(), now + limits_.sessionSeconds}, now);
  return signedIn;
}

std::optional<ConsoleSignIn::Current> ConsoleSignIn::find(const std::string& token, std::int64_t now) const {
  const std::string digest = ConsoleSecrets::tokenDigest(token);
  const auto session = sessions_.find(digest, now);
  if (!session) return std::nullopt;
  return Current{digest, *session};
}

void ConsoleSignIn::signOut(const Current& current) const { sessions_.end(current.tokenDigest); }
