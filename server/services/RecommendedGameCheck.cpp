/*
 * Checks a game entry before it is listed: the first rule that fails gives its message, and
 * nullopt means the entry passes.
 */
#include "server/services/RecommendedGameCheck.h"

namespace {
bool oneLine(const std::string& value) { return value.find_first_of("\r\n\t") == std::string::npos; }
}  // namespace

// rfind with position 0 matches at the start only, and letter case counts.
bool isWebAddress(const std::string& url) { return url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0; }

std::optional<std::string> recommendedGameRefusal(const PromoStore::Game& game) {
  if (game.package.empty() || game.name.empty()) return "A game needs a package and a name.";
  if (!oneLine(game.package) || !oneLine(game.name)) return "A package and a name are one line each.";
  if (!isWebAddress(game.iconUrl)) return "The icon's address must begin with https:// or http://.";
  return std::nullopt;
}
