/*
 * Compares a price with a purse and changes neither, so the caller takes the gold and opens the
 * world itself. priceOf settles kind and amount for the running platform; check and goldTaken work
 * from that Price.
 */
#include "catalog/WorldOpening.h"

#include "catalog/WorldItem.h"

namespace WorldOpening {
Price priceOf(const WorldItem& world) { return {world.getPriceType(), world.msv_Price.get()}; }

WorldOpenCheck check(const Price& price, const WorldPurse& purse) {
  switch (price.kind) {
    case PRICE::GOLD:
      // Holding exactly the price is enough.
      return purse.gold < price.amount ? WorldOpenCheck::NotEnoughGold : WorldOpenCheck::Opens;
    case PRICE::AD:
      return purse.adCount < price.amount ? WorldOpenCheck::NotEnoughAdverts : WorldOpenCheck::Opens;
    case PRICE::TOC:
      return purse.installedGames < price.amount ? WorldOpenCheck::NotEnoughInstalls : WorldOpenCheck::Opens;
    default:
      return WorldOpenCheck::NotForSale;
  }
}

std::int64_t goldTaken(const Price& price) { return price.kind == PRICE::GOLD ? price.amount : 0; }
}  // namespace WorldOpening
