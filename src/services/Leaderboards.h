#pragma once
#include <array>
#include <cstdint>
#include <string>

class GameData;

// The six leaderboards in the ranking panel's order: the platform's id, the board's name
// and the format of its label (key texts), and the player's value from the game record.
namespace Leaderboards {
struct Board {
  const char* id;
  const char* name;
  const char* format;
  // A 32-bit score (widened with its sign when submitted) rather than a 64-bit one.
  bool narrow;
};

inline constexpr std::array<Board, 6> kBoards{{
    {"LB_ARTEFACT", "수집한 유물", "{0}회", true},
    {"LB_TOUCHCOUNT", "터치 횟수", "{0}회", true},
    {"LB_BUFFCOUNT", "버프 횟수", "{0}회", true},
    {"LB_PLAYTIME", "플레이 시간", "{0}분", true},
    {"LB_BLOCKTOTAL", "부순 블록", "{0}개", false},
    {"LB_GOLDTOTAL", "모은 골드", "{0}골드", false},
}};

// The board with platform id `id`; none for an id that is not the game's.
const Board* find(const std::string& id);
// Whole minutes of play, truncated toward zero.
std::int32_t playMinutes(float seconds);
// The player's value on board `index` (0 to 5).
std::int64_t valueOf(std::size_t index, const GameData& data);
}  // namespace Leaderboards
