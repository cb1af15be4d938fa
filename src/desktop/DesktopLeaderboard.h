#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The desktop's leaderboard screen, in place of a phone platform's own: the board's
// name, this player's rank and best score, and a close button, over the running scene.
namespace DesktopLeaderboard {
void show(const std::string& leaderboard, const std::string& playerId, std::optional<std::int64_t> best);
}  // namespace DesktopLeaderboard
