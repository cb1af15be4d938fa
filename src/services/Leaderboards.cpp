/*
 * Finds a board by a linear search of kBoards and reads the player's score for a board index from
 * the game record.
 */
#include "services/Leaderboards.h"

#include "core/GameData.h"

namespace Leaderboards {
const Board* find(const std::string& id) {
  for (const Board& board : kBoards) {
    if (id == board.id) {
      return &board;
    }
  }
  return nullptr;
}

// 119 seconds give 1.
std::int32_t playMinutes(float seconds) { return static_cast<std::int32_t>(seconds / 60.0f); }

std::int64_t valueOf(std::size_t index, const GameData& data) {
  // The cases follow the order of kBoards, so a board moved there must move here too.
  switch (index) {
    case 0: return data.getObjectCount();
    case 1: return data.getTouchCount();
    case 2: return data.getADCount();
    case 3: return playMinutes(data.getPlayTime());
    case 4: return data.getBlockBreak();
    case 5: return data.getGoldTotal();
    default: return 0;
  }
}
}  // namespace Leaderboards
