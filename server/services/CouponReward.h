#pragma once
#include <string_view>

// True for the reward texts the game can grant: "WORLD|n", "GOLD|amount",
// "GOLDUP|percent|seconds" and "SUCCESSUP|percent|seconds".
bool isCouponReward(std::string_view reward);
