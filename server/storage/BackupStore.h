#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/storage/Database.h"

// The players' save backups: every save is a new version, and the newest `keep`
// versions of each player are kept. All servers sharing a database keep the same number.
class BackupStore {
 public:
  struct Version {
    std::int64_t version = 0;
    std::int64_t savedAt = 0;
    std::size_t characters = 0;
    // What was stored, as the game sent it.
    std::string data;
  };

  struct Save {
    const std::string& userId;
    const std::string& data;
  };

  BackupStore(Database& database, std::int64_t keep);
  Database& database() const { return database_; }

  // Adds one version per save inside the caller's transaction, with a few statements
  // for the whole lot rather than a few per save. Saves of one player must be next to
  // each other, in the order they are to be numbered. Returns each save's version.
  std::vector<std::int64_t> write(SqlConnection& connection, const std::vector<Save>& saves,
                                  std::int64_t now) const;
  // Brings versions kept under another number to this one (dropping the oldest when it
  // is smaller, moving versions to their new slots) and records the number; the server
  // runs it at start.
  void fitToKept() const;
  // The number of versions the database is kept under, or none before any server ran.
  static std::optional<std::int64_t> keptIn(Database& database);
  // The newest version's save text.
  std::optional<std::string> loadLatest(const std::string& userId) const;
  // Newest first.
  std::vector<Version> list(const std::string& userId) const;
  // Makes a kept older version the newest again; returns the new version's number, or
  // none when that version is not kept.
  std::optional<std::int64_t> restore(const std::string& userId, std::int64_t version) const;

 private:
  Database& database_;
  std::int64_t keep_;
};
