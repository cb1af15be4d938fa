#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "server/storage/Database.h"

// Operators' console sign-ins, kept in the database so that every server process on it
// knows them. A session is found by a digest of its cookie's token (the token itself is
// stored nowhere), and only while it has not expired and its operator still exists.
class ConsoleSessionStore {
 public:
  struct Session {
    std::string operatorName;
    // The token every form of this session must carry.
    std::string csrf;
    std::int64_t expiresAt = 0;
  };

  explicit ConsoleSessionStore(Database& database) : database_(database) {}

  // Also forgets sessions that have expired, so the table holds only live ones.
  void create(const std::string& tokenDigest, const Session& session, std::int64_t now) const;
  std::optional<Session> find(const std::string& tokenDigest, std::int64_t now) const;
  void end(const std::string& tokenDigest) const;

 private:
  Database& database_;
};
