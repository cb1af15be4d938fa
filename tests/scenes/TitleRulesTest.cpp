/*
 * Checks that knives are spread evenly on a circle of radius 0.4, from the bottom anticlockwise,
 * and that each returned rotation carries the bottom place onto the knife's own.
 */
#include <gtest/gtest.h>

#include <glm/vec3.hpp>

#include "scenes/TitleRules.h"

namespace {

TEST(TitleRulesTest, KnivesShareTheRingEvenlyEachTurnedWithItsPlace) {
  struct Case {
    int knife;
    int knives;
    glm::vec3 position;
  };
  // Knife 1 of 3 lies 120 degrees past the bottom, at 30 degrees: x = 0.4 * cos 30 = 0.34641 and y
  // = 0.4 * sin 30 = 0.2.
  const Case cases[] = {
      {0, 4, {0.0f, -0.4f, 0.0f}},      {1, 4, {0.4f, 0.0f, 0.0f}},       {2, 4, {0.0f, 0.4f, 0.0f}},
      {3, 4, {-0.4f, 0.0f, 0.0f}},      {1, 3, {0.34641f, 0.2f, 0.0f}},   {2, 3, {-0.34641f, 0.2f, 0.0f}},
      {0, 1, {0.0f, -0.4f, 0.0f}},
  };
  for (const Case& c : cases) {
    const TitleRules::KnifePlace got = TitleRules::knifePlace(c.knife, c.knives);
    EXPECT_NEAR(got.position.x, c.position.x, 1e-5f) << c.knife << " of " << c.knives;
    EXPECT_NEAR(got.position.y, c.position.y, 1e-5f) << c.knife << " of " << c.knives;
    EXPECT_NEAR(got.position.z, 0.0f, 1e-6f);
    // The knife is turned as its place is: the first knife's blade, turned, lies along it.
    const glm::vec3 turned = got.rotation * glm::vec3(0.0f, -0.4f, 0.0f);
    EXPECT_NEAR(turned.x, c.position.x, 1e-5f) << c.knife << " of " << c.knives;
    EXPECT_NEAR(turned.y, c.position.y, 1e-5f) << c.knife << " of " << c.knives;
  }
}

}  // namespace
