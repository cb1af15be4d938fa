#include "server/storage/CouponStore.h"

namespace {

// An empty value becomes SQL NULL, which stands for a coupon that does not expire.
SqlValue optionalNumber(const std::optional<std::int64_t>& value) {
  if (value) return *value;
  return std::monostate{};
}

// Whether this player's use of the code was made by this request.
bool sameRequest(SqlConnection& connection, const std::string& code, const std::string& userId,
                 const std::string& requestId) {
  const auto earlier = connection.exec(
      "SELECT request_id FROM coupon_uses WHERE code = $1 AND user_id = $2", {code, userId});
  return !earlier.rows.empty() && earlier.rows[0][0] == requestId;
}

}  // namespace

// A duplicate code inserts no row, so affected is 0 and the existing coupon stays as it was. The
// count starts at 0 whatever coupon.usedCount says.
bool CouponStore::add(const Coupon& coupon, std::int64_t now) const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "INSERT INTO coupons (code, reward, max_uses, used_count, expires_at, created_at) "
      "VALUES ($1, $2, $3, 0, $4, $5) ON CONFLICT (code) DO NOTHING",
      {coupon.code, coupon.reward, coupon.maxUses, optionalNumber(coupon.expiresAt), now});
  return result.affected == 1;
}

std::vector<CouponStore::Coupon> CouponStore::list() const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT code, reward, max_uses, used_count, expires_at FROM coupons ORDER BY created_at, code");
  std::vector<Coupon> coupons;
  for (const auto& row : result.rows) {
    Coupon coupon{row[0].value_or(""), row[1].value_or(""), std::stoll(row[2].value_or("0")),
                  std::stoll(row[3].value_or("0")), std::nullopt};
    if (row[4]) coupon.expiresAt = std::stoll(*row[4]);
    coupons.push_back(std::move(coupon));
  }
  return coupons;
}

std::vector<CouponStore::Use> CouponStore::uses(const std::string& code) const {
  auto connection = database_.lease();
  const auto result = connection->exec(
      "SELECT user_id, used_at FROM coupon_uses WHERE code = $1 ORDER BY used_at, user_id", {code});
  std::vector<Use> uses;
  for (const auto& row : result.rows) {
    uses.push_back({row[0].value_or(""), std::stoll(row[1].value_or("0"))});
  }
  return uses;
}

bool CouponStore::end(const std::string& code, std::int64_t now) const {
  auto connection = database_.lease();
  const auto ended = connection->exec(
      "UPDATE coupons SET expires_at = $2 WHERE code = $1 AND (expires_at IS NULL OR expires_at > $2)",
      {code, now});
  if (ended.affected == 1) return true;
  // No row changed means either an expired coupon or an unknown code; this second look tells them
  // apart.
  return !connection->exec("SELECT 1 FROM coupons WHERE code = $1", {code}).rows.empty();
}

std::vector<CouponStore::Made> CouponStore::madeSince(std::int64_t since) const {
  const auto result =
      database_.lease()->exec("SELECT code, created_at FROM coupons WHERE created_at >= $1", {since});
  std::vector<Made> made;
  for (const auto& row : result.rows) made.push_back({row[0].value_or(""), std::stoll(row[1].value_or("0"))});
  return made;
}

CouponStore::Redemption CouponStore::redeem(const std::string& code, const std::string& userId,
                                            std::int64_t now, const std::string& requestId) const {
  // Looked up before the write transaction, so a wrong or old code, or a request sent
  // again, never takes the one writer that every save waits for.
  std::string reward;
  std::optional<std::string> expiresAt;
  {
    auto reader = database_.lease();
    const auto found = reader->exec("SELECT reward, expires_at FROM coupons WHERE code = $1", {code});
    if (found.rows.empty()) return {Outcome::Unknown, {}};
    reward = found.rows[0][0].value_or("");
    expiresAt = found.rows[0][1];
    // Before the expiry and the limit: the request that was granted stays granted.
    if (!requestId.empty()) {
      if (sameRequest(*reader, code, userId, requestId)) return {Outcome::Granted, reward};
    }
  }
  if (expiresAt && now >= std::stoll(*expiresAt)) return {Outcome::Expired, {}};
  Database::Transaction transaction(database_);
  SqlConnection& connection = transaction.connection();
  const auto use = connection.exec(
      "INSERT INTO coupon_uses (code, user_id, used_at, request_id) VALUES ($1, $2, $3, $4) "
      "ON CONFLICT (code, user_id) DO NOTHING",
      {code, userId, now, requestId.empty() ? SqlValue{} : SqlValue{requestId}});
  if (use.affected == 0) {
    // The same request may have arrived twice at once; the one that came first is stored now.
    if (!requestId.empty() && sameRequest(connection, code, userId, requestId)) return {Outcome::Granted, reward};
    return {Outcome::AlreadyUsed, {}};
  }
  // The limit is checked and counted in one statement, so players redeeming at the same
  // moment cannot both take the last use.
  const auto counted = connection.exec(
      "UPDATE coupons SET used_count = used_count + 1 "
      "WHERE code = $1 AND (max_uses = 0 OR used_count < max_uses)",
      {code});
  if (counted.affected == 0) return {Outcome::UsedUp, {}};
  transaction.commit();
  return {Outcome::Granted, reward};
}
