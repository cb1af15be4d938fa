#pragma once
#include <string_view>

// True for the reward texts an operator may hand out: "WORLD|n", "GOLD|amount",
// "GOLDUP|percent|seconds" and "SUCCESSUP|percent|seconds" as the game reads them, and
// within what a game can hold: gold far below its limit, a world position the
// catalogues could ever reach.
bool isCouponReward(std::string_view reward);
