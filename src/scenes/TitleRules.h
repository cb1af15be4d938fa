#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

// The title scene's rules, apart from the scene: where the knives of its ring sit.
namespace TitleRules {

// A knife of the title's ring, in the ring's own space: point inward from below the
// centre, each turned an equal share of a full turn from the one before.
struct KnifePlace {
  glm::vec3 position{0.0f};
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
};
// Knife `knife` of `knives` (at least one).
KnifePlace knifePlace(int knife, int knives);

}  // namespace TitleRules
