#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The desktop's leaderboard screen, in place of a phone platform's own, over the running
// scene: the board's name as the game calls it, this player's place, name and best
// score, and a close button that the back key presses first.
namespace DesktopLeaderboard {
void show(const std::string& leaderboard, const std::string& playerName, std::optional<std::int64_t> best);
}  // namespace DesktopLeaderboard
