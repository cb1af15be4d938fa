/*
 * Works out a shell's numbers in functions that keep no state. A radius and block size give the
 * ring count, a ring's height gives its own radius, and that gives its block count, rounded down
 * to whole blocks.
 */
#include "play/BlockShell.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace BlockShell {
namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

// A half-diagonal of 4 gives scale 0.5 and radius 2; one of 0.5 keeps scale 1 and gets the
// smallest radius, 0.8.
Size fromHalfDiagonal(float h) {
  if (h > 2.0f) {
    return Size{2.0f / h, 2.0f};
  }
  return Size{1.0f, std::max(h, 0.8f)};
}

int ringCount(float radius, float blockSize) {
  return blockSize > 0.0f ? static_cast<int>(radius * kPi / blockSize) : 0;
}

float ringHeight(float radius, int ring, int rings) {
  return rings > 0 ? radius * std::cos(kPi / static_cast<float>(rings) * static_cast<float>(ring)) : radius;
}

// The clamp keeps rounding at the poles from taking the root of a negative number.
float ringRadius(float radius, float height) { return std::sqrt(std::max(0.0f, radius * radius - height * height)); }

int blocksOnRing(float ringRadius, float blockSize) {
  return blockSize > 0.0f ? static_cast<int>(2.0f * ringRadius * kPi / blockSize) : 0;
}

Range life(int c) {
  // Whole-number division: for c = 10, 90 / 11 gives 8, so l is about 109.09 and the range 109 to
  // 130.
  const int q = ((c - 1) * c) / (c + 1);
  const float l = static_cast<float>(c) / 1.1f + 10.0f * static_cast<float>(q) + 20.0f;
  return Range{static_cast<int>(l), static_cast<int>(l * 1.2f)};
}

std::int64_t gold(int c) { return 800 + 15 * static_cast<std::int64_t>(c); }

Pattern pattern(int p, int x, int y) {
  switch (p) {
    case 0:
      return Pattern{{x}, {}, 0, false};
    case 1:
      return Pattern{{y}, {x}, 0, false};
    case 2:
      return Pattern{{x, y}, {}, 0, true};
    default:
      return Pattern{{5, 6, 7, 8, 9, 10, 11, 12}, {}, -1, false};
  }
}

// Returns a reference into `pattern`, which must outlive it. A ring at exactly z = 0 takes the
// upper kinds.
const std::vector<int>& ringKinds(const Pattern& pattern, float z) {
  return z < 0.0f && !pattern.lowerKinds.empty() ? pattern.lowerKinds : pattern.kinds;
}

int ringStart(const Pattern& pattern, int ring) { return pattern.alternate ? ring % 2 : pattern.start; }

int percent(int broken, int built, int clearPercent) {
  if (built == 0 || clearPercent <= 0) {
    return 0;
  }
  // With a clear share of 50, 25 broken of 100 show 50, and 50 or more show 100.
  const float share = static_cast<float>(clearPercent) / 100.0f;
  const float p = static_cast<float>(broken) / static_cast<float>(built) * 100.0f / share;
  return static_cast<int>(std::min(p, 100.0f));
}
}  // namespace BlockShell
