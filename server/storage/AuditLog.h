#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "server/storage/Database.h"

// Every change an operator makes, through the console or stovanel-admin: who, when, what.
// Entries are only ever added.
class AuditLog {
 public:
  struct Entry {
    std::int64_t at = 0;
    std::string operatorName;
    std::string action;
    std::string detail;
  };

  explicit AuditLog(Database& database) : database_(database) {}

  void write(const Entry& entry) const;
  // The newest `count` entries, newest first.
  std::vector<Entry> newest(std::size_t count) const;

 private:
  Database& database_;
};
