/*
 * Records which push ids are registered and counts them for each platform and region. Each call is
 * a single statement on a borrowed connection, and push_id is the table's key, so an id is counted
 * once however often it registers.
 */
#include "server/storage/PushStore.h"

// Registering a known id again replaces its region, platform and time.
void PushStore::registerId(const std::string& pushId, const std::string& region,
                           const std::string& platform, std::int64_t now) const {
  auto connection = database_.lease();
  connection->exec(
      "INSERT INTO push_ids (push_id, region, platform, updated_at) VALUES ($1, $2, $3, $4) "
      "ON CONFLICT (push_id) DO UPDATE SET region = excluded.region, "
      "platform = excluded.platform, updated_at = excluded.updated_at",
      {pushId, region, platform, now});
}

// An id that is not registered is no error; nothing is deleted.
void PushStore::unregisterId(const std::string& pushId) const {
  auto connection = database_.lease();
  connection->exec("DELETE FROM push_ids WHERE push_id = $1", {pushId});
}

// Pairs without devices are absent rather than listed with zero.
std::vector<PushStore::Count> PushStore::count() const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT platform, region, COUNT(*) FROM push_ids GROUP BY platform, region "
      "ORDER BY platform, region");
  std::vector<Count> counts;
  for (const auto& row : result.rows) {
    counts.push_back({row[0].value_or(""), row[1].value_or(""), std::stoll(row[2].value_or("0"))});
  }
  return counts;
}
