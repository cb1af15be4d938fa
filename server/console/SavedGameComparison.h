#pragma once
#include <optional>
#include <string>
#include <vector>

#include "core/SavedGame.h"

// One field of a kept version of a player's game beside the same field of the newest
// version: "gold", "weapon", "upgrade.N" (the upgrade table's row N), "world.N" (the
// world of index N), "taps", "objects", "blocks", "total_gold", "play_time",
// "gold_up_percent", "gold_up_seconds", "success_up_percent", "success_up_seconds",
// "tutorials".
struct SavedGameRow {
  std::string field;
  std::string version;
  std::string newest;
  bool differs = false;
};

namespace SavedGameComparison {
// Every field either game holds, in that order (upgrades and worlds by number). A game
// that is none (a version that is no saved game) holds every field as missing ("-").
std::vector<SavedGameRow> compare(const std::optional<SavedGame>& version,
                                  const std::optional<SavedGame>& newest);
}  // namespace SavedGameComparison
