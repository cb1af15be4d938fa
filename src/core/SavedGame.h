#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/ProgressText.h"

// A stored save (the Base64 of the save document, as the game backs it up) read the way
// the game reads it, for the tools that show a player's game without running it. A
// field the document does not hold, or holds as something else than a number, is none;
// the catalogues' progress is what each of their texts holds, as far as it is whole.
struct SavedGame {
  std::optional<std::int64_t> gold;
  std::optional<std::int64_t> goldTotal;
  std::optional<int> touchCount;
  std::optional<int> artefactCount;
  std::optional<std::int64_t> blockCount;
  std::optional<float> playTime;
  std::optional<float> goldUpPercent;
  std::optional<float> goldUpRemainTime;
  std::optional<float> successUpPercent;
  std::optional<float> successUpRemainTime;

  std::optional<int> weaponLevel;
  std::vector<int> upgradeLevels;
  std::vector<ProgressText::WorldRecord> worlds;
  std::vector<bool> tutorials;
};

// The game a stored text holds, or why it holds none.
struct SavedGameReading {
  std::optional<SavedGame> game;
  // Empty when there is a game.
  std::string error;

  static SavedGameReading read(std::string_view stored);
};
