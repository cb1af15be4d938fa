/*
 * Turns a knife's number into its place on the ring: of four, knife 1 turns 90 degrees, landing at
 * (0.4, 0, 0).
 */
#include "scenes/TitleRules.h"

namespace TitleRules {
namespace {
constexpr float kKnifeRingRadius = 0.4f;
}  // namespace

KnifePlace knifePlace(int knife, int knives) {
  const float degrees = 360.0f / static_cast<float>(knives) * static_cast<float>(knife);
  const glm::quat turn = glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 0.0f, 1.0f));
  return {turn * glm::vec3(0.0f, -kKnifeRingRadius, 0.0f), turn};
}

}  // namespace TitleRules
