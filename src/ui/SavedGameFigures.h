#pragma once
#include <cstdint>
#include <string>

struct SavedGame;

// What a whole saved game comes to for the player, as the questions before replacing the
// game in play show it: its gold, weapon level, worlds opened and completed, time played.
struct SavedGameFigures {
  std::int64_t gold = 0;
  // As the level-up panel shows it: 1 for the first weapon.
  int weaponLevel = 1;
  int worldsOpened = 0;
  // Worlds whose every object was completed, by the world catalogue's counts.
  int worldsCompleted = 0;
  float playSeconds = 0.0f;

  static SavedGameFigures of(const SavedGame& game);
  // The time played in hours and minutes: "2시간 5분" / "2 h 5 min".
  std::string playTimeText() const;
};
