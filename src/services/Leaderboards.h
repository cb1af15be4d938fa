#pragma once
#include <array>
#include <cstdint>
#include <string>

class GameData;

// The six leaderboards in the ranking panel's order: the platform's id, the player's
// value from the game record, and the format of its label.
namespace Leaderboards {
struct Board {
  const char* id;
  const char* format;
  // A 32-bit score (widened with its sign when submitted) rather than a 64-bit one.
  bool narrow;
};

inline constexpr std::array<Board, 6> kBoards{{
    {"LB_ARTEFACT", "{0}회", true},
    {"LB_TOUCHCOUNT", "{0}회", true},
    {"LB_BUFFCOUNT", "{0}회", true},
    {"LB_PLAYTIME", "{0}분", true},
    {"LB_BLOCKTOTAL", "{0}개", false},
    {"LB_GOLDTOTAL", "{0}골드", false},
}};

// Whole minutes of play, truncated toward zero.
std::int32_t playMinutes(float seconds);
// The player's value on board `index` (0 to 5).
std::int64_t valueOf(std::size_t index, const GameData& data);
}  // namespace Leaderboards
