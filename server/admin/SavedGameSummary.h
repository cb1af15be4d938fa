#pragma once
#include <string>

// What a backup from the game holds, in a line an operator can read out to the player
// it belongs to: gold, collected objects, taps and play time. The game stores its save
// document as Base64 of JSON; anything else is said to be no saved game.
namespace SavedGameSummary {
std::string describe(const std::string& stored);
}  // namespace SavedGameSummary
