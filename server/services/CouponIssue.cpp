/*
 * Checks a coupon as an operator typed it and stores it if nothing speaks against it.
 * issueCoupon() tests the code, the number of players, the reward, its world and the expiry in
 * that order, and returns the first reason found. The store is called only after all of these
 * pass, so a refused coupon never reaches it.
 */
#include "server/services/CouponIssue.h"

#include <charconv>

#include <fmt/format.h>

#include "server/services/CouponReward.h"
#include "server/services/ExpiryDate.h"
#include "server/services/RequestFields.h"
#include "core/CouponReward.h"

namespace {

std::optional<std::int64_t> playersOf(const std::string& uses) {
  // 0 stands for any number of players, so a typed "0" is refused below instead of lifting the
  // limit. Trailing characters and numbers too large for 64 bits are refused as well.
  if (uses.empty()) return 0;
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(uses.data(), uses.data() + uses.size(), value);
  if (error != std::errc{} || end != uses.data() + uses.size() || value < 1) return std::nullopt;
  return value;
}

std::optional<std::string> worldRefusal(const std::string& reward, const GameWorlds& worlds) {
  const auto parsed = parseCouponReward(reward);
  if (!parsed || parsed->kind != CouponReward::Kind::World) return std::nullopt;
  // While the number of worlds is unknown, a world reward is refused, not let through unchecked.
  if (!worlds.count()) return fmt::format("{}: a world reward cannot be checked", worlds.problem());
  // Worlds count from 0: with 10 of them, 9 is the last and 10 is refused.
  if (parsed->amount >= *worlds.count()) {
    return fmt::format("the game has no world {}: its worlds are 0 to {}", parsed->amount, *worlds.count() - 1);
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> couponCodeRefusal(const std::string& code) {
  // A coupon without a code would be paid to any redeem that leaves the code out.
  if (code.empty()) return "a coupon needs a code";
  if (!isStorableText(code)) return "a code must be UTF-8 text";
  std::size_t characters = 0;
  for (const char c : code) {
    const auto byte = static_cast<unsigned char>(c);
    // Bytes of the form 10xxxxxx continue a UTF-8 character, so a three-byte character counts
    // once. This relies on the text check above.
    if ((byte & 0xC0) != 0x80) ++characters;
    // The field drops what is below a space; no keyboard types DEL.
    if (byte < 0x20 || byte == 0x7F) return "a code cannot hold control characters";
  }
  if (characters > kCouponCodeCharacters) {
    return fmt::format("a code has at most {} characters, as the game's coupon field takes ({} given)",
                       kCouponCodeCharacters, characters);
  }
  // front() and back() need a non-empty code, which the first check ensures.
  if (code.front() == ' ' || code.back() == ' ') return "a code cannot begin or end with a space";
  return std::nullopt;
}

std::optional<std::string> issueCoupon(const CouponStore& coupons, const NewCoupon& coupon, const GameWorlds& worlds,
                                       std::int64_t now) {
  if (const auto refused = couponCodeRefusal(coupon.code)) return refused;
  const auto players = playersOf(coupon.uses);
  if (!players) {
    return fmt::format("the number of players must be a whole number of at least 1, or left out for any "
                       "number ({} given)",
                       coupon.uses);
  }
  if (!isCouponReward(coupon.reward)) {
    return fmt::format("{} is not a reward: use WORLD|n, GOLD|amount, GOLDUP|percent|seconds "
                       "or SUCCESSUP|percent|seconds",
                       coupon.reward);
  }
  if (const auto refused = worldRefusal(coupon.reward, worlds)) return refused;
  CouponStore::Coupon stored{coupon.code, coupon.reward, *players, 0, std::nullopt};
  if (!coupon.expires.empty()) {
    stored.expiresAt = parseExpiry(coupon.expires);
    // Without this return, an unreadable date would be stored as none, the same as a coupon that
    // never expires.
    if (!stored.expiresAt) return fmt::format("{} is not a date (YYYY-MM-DD)", coupon.expires);
  }
  if (!coupons.add(stored, now)) return fmt::format("coupon {} exists already", coupon.code);
  return std::nullopt;
}
