#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "server/storage/Database.h"

// The cross-promotion service's recommended games and the install rewards players have
// received for them, per game that recommends.
class PromoStore {
 public:
  struct Game {
    std::string package;
    std::string name;
    std::string iconUrl;
    bool featured = false;
  };

  struct Offer {
    Game game;
    bool rewarded = false;
  };

  enum class Reward { First, Already, UnknownGame };

  explicit PromoStore(Database& database) : database_(database) {}

  // Adds a game at the end of the list, or changes the one with that package in place.
  void addGame(const Game& game) const;
  std::vector<Game> listGames() const;
  // False when no game has that package.
  bool setFeatured(const std::string& package, bool featured) const;
  bool removeGame(const std::string& package) const;
  // The games recommended inside myPackage (never itself), marked for this player.
  std::vector<Offer> offers(const std::string& myPackage, const std::string& userId) const;
  // requestId, when not empty, is the game's id of this claim: the same claim sent again
  // (its answer lost on the way) is answered First again.
  Reward reward(const std::string& myPackage, const std::string& userId,
                const std::string& package, std::int64_t now, const std::string& requestId = "") const;

 private:
  Database& database_;
};
