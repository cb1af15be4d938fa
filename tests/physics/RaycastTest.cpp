#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

namespace {
using Raycast = PhysicsTest;
}

TEST_F(Raycast, NearestHitWithinDistanceOnTheMaskedLayers) {
  const int ui = Layers::nameToLayer("UI");
  SceneObject* near = box("Near", {0, 0, 5}, glm::vec3(1.0f), true);
  near->setLayer(ui);
  box("Far", {0, 0, 10}, glm::vec3(1.0f), false);
  const Ray ray{{0, 0, 0}, {0, 0, 1}};

  auto hit = Physics::raycast(ray, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Near");
  EXPECT_NEAR(hit->distance, 4.5f, 1e-3f);
  EXPECT_NEAR(hit->point.z, 4.5f, 1e-3f);

  EXPECT_FALSE(Physics::raycast(ray, 4.0f));  // too short
  hit = Physics::raycast(ray, 20.0f, Physics::layerMask({"Default"}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "Far");
  EXPECT_FALSE(Physics::raycast(ray, 20.0f, Physics::layerMask({"WEAPON"})));
  EXPECT_FALSE(Physics::raycast({{0, 5, 0}, {0, 0, 1}}, 20.0f));  // passes above both
}

// New and moved colliders are seen by a ray in the same frame; switched-off ones are not.
TEST_F(Raycast, SeesThisFramesChanges) {
  SceneObject* button = box("Button", {0, 0, 5}, glm::vec3(1.0f), false);
  const Ray ray{{3, 0, 0}, {0, 0, 1}};
  EXPECT_FALSE(Physics::raycast(ray, 20.0f));
  button->setPosition({3, 0, 5});
  auto hit = Physics::raycast(ray, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, button);
  // Moved to another layer after it went in: the ray masks see the new layer.
  button->setLayer(Layers::nameToLayer("UI_MESSAGE"));
  EXPECT_FALSE(Physics::raycast(ray, 20.0f, Physics::layerMask({"Default"})));
  EXPECT_TRUE(Physics::raycast(ray, 20.0f, Physics::layerMask({"UI_MESSAGE"})));
  button->setActive(false);
  EXPECT_FALSE(Physics::raycast(ray, 20.0f));
}

// In a shell under one body the ray names the block it met.
TEST_F(Raycast, NamesTheBlockOfAShell) {
  SceneObject* holder = Scene::create("Holder");
  body(holder, 1.0f, true);
  for (int i = 0; i < 10; ++i) {
    SceneObject* b = box("block" + std::to_string(i), {}, glm::vec3(0.5f), true, holder);
    b->setLocalPosition({static_cast<float>(i), 0, 5});
  }
  frames(1);
  for (int i : {0, 4, 9}) {
    auto hit = Physics::raycast({{static_cast<float>(i), 0, 0}, {0, 0, 1}}, 20.0f);
    ASSERT_TRUE(hit) << i;
    EXPECT_EQ(hit->object->name(), "block" + std::to_string(i));
  }
  holder->setPosition({0, 10, 0});
  EXPECT_FALSE(Physics::raycast({{4, 0, 0}, {0, 0, 1}}, 20.0f));
  auto hit = Physics::raycast({{4, 10, 0}, {0, 0, 1}}, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object->name(), "block4");
}
