#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

// The people who may sign in to the operators' console. Only a password's slow hash is
// kept (server/console/PasswordHash), never the password.
class OperatorStore {
 public:
  struct Operator {
    std::string name;
    std::int64_t createdAt = 0;
  };

  explicit OperatorStore(Database& database) : database_(database) {}

  // False when an operator of that name exists already.
  bool add(const std::string& name, const std::string& passwordHash, std::int64_t now) const;
  // Removes the operator and ends every session of theirs; false when there was none.
  bool remove(const std::string& name) const;
  std::vector<Operator> list() const;
  std::optional<std::string> passwordHash(const std::string& name) const;

 private:
  Database& database_;
};
