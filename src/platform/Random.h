#pragma once
#include <cstdint>

// The engine's one shared random generator; tests seed it.
namespace Random {
void seed(std::uint32_t value);
// A whole number in [minInclusive, maxExclusive); minInclusive when the range is empty.
int range(int minInclusive, int maxExclusive);
// A number in [minInclusive, maxInclusive].
float range(float minInclusive, float maxInclusive);
// A number in [0, 1].
float value();
}  // namespace Random
