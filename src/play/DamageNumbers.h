#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/Scene.h"

// The damage numbers standing on the screen. Hits landing close together, as fever's
// stream of throws does, add into the number already standing there instead of piling
// new ones on top of it, and no more than kMost stand at once, so every one stays
// readable.
class DamageNumbers {
 public:
  // A number's room in interface units: wider and taller than a grouped six-digit
  // damage at the numbers' size.
  static constexpr glm::vec2 kRoom{170.0f, 60.0f};
  static constexpr std::size_t kMost = 6;

  struct Shown {
    ObjectHandle number;
    glm::vec2 at{0.0f};
    std::int64_t total = 0;
  };
  // The standing number a hit at `at` adds into: the nearest one whose room it falls in,
  // or the nearest of all once kMost stand; none when it needs a number of its own.
  Shown* joining(glm::vec2 at);
  void add(ObjectHandle number, glm::vec2 at, std::int64_t total);

 private:
  std::vector<Shown> mlst_Shown;
};
