/*
 * Sums up a saved game in one pass over its world records, reading absent values as zero and
 * taking each world's object count from the catalogue.
 */
#include "ui/SavedGameFigures.h"

#include <algorithm>

#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/AmountText.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "core/SavedGame.h"

SavedGameFigures SavedGameFigures::of(const SavedGame& game) {
  SavedGameFigures figures;
  figures.gold = game.gold.value_or(0);
  // Saved levels count from 0: a saved 4 becomes 5, and a missing one becomes 1.
  figures.weaponLevel = game.weaponLevel.value_or(0) + 1;
  figures.playSeconds = game.playTime.value_or(0.0f);
  WorldManager* worlds = WorldManager::getInstance();
  for (const ProgressText::WorldRecord& world : game.worlds) {
    figures.worldsOpened += world.open ? 1 : 0;
    const WorldItem* item = worlds != nullptr ? worlds->getItem(world.index) : nullptr;
    // Without the check for a positive maximum, a world listed with 0 objects would count as
    // completed with nothing done.
    if (item != nullptr && item->mn_GoodsMax > 0 && static_cast<int>(world.completes.size()) >= item->mn_GoodsMax) {
      ++figures.worldsCompleted;
    }
  }
  return figures;
}

std::string SavedGameFigures::playTimeText() const {
  // 7500 seconds make 125 minutes, shown as 2 hours 5 minutes; part minutes are dropped and
  // negative time counts as 0.
  const auto minutes = static_cast<std::int64_t>(std::max(0.0f, playSeconds) / 60.0f);
  return KesFormat::format(KesLocal::get("{0}시간 {1}분"), AmountText::amount(minutes / 60), minutes % 60);
}
