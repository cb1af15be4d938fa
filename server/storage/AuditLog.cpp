/*
 * Appends operator actions to a table and reads back the latest ones, each call on its own leased
 * connection.
 */
#include "server/storage/AuditLog.h"

void AuditLog::write(const Entry& entry) const {
  database_.lease()->exec(
      "INSERT INTO audit_log (at, operator, action, detail) VALUES ($1, $2, $3, $4)",
      {entry.at, entry.operatorName, entry.action, entry.detail});
}

std::vector<AuditLog::Entry> AuditLog::newest(std::size_t count) const {
  auto connection = database_.lease();
  // Sorted by the entry column rather than by time, so a clock set back does not reorder the log.
  const auto result = connection->exec(
      "SELECT at, operator, action, detail FROM audit_log ORDER BY entry DESC LIMIT $1",
      {static_cast<std::int64_t>(count)});
  std::vector<Entry> entries;
  for (const auto& row : result.rows) {
    entries.push_back({std::stoll(row[0].value_or("0")), row[1].value_or(""), row[2].value_or(""),
                       row[3].value_or("")});
  }
  return entries;
}
