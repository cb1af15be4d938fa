#pragma once
#include <cstdint>

#include "catalog/Price.h"

class WorldItem;

// What the player holds to open closed worlds with.
struct WorldPurse {
  std::int64_t gold = 0;
  int adCount = 0;         // gold-up modes earned by watching adverts
  int installedGames = 0;  // recommended games installed
};

// Whether a closed world can be opened, or what is short.
enum class WorldOpenCheck { Opens, NotEnoughGold, NotEnoughAdverts, NotEnoughInstalls, NotForSale };

// The rules of opening a world, shared by the world map and the balance simulator.
namespace WorldOpening {
// The currency a world takes on the running platform, and how much of it.
struct Price {
  PRICE kind = PRICE::GOLD;
  std::int64_t amount = 0;
};
Price priceOf(const WorldItem& world);
WorldOpenCheck check(const Price& price, const WorldPurse& purse);
// Gold an opening takes: a gold world's price. Advert and install counts are not used up.
std::int64_t goldTaken(const Price& price);
}  // namespace WorldOpening
