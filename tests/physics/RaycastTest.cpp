#include <gtest/gtest.h>

#include <functional>
#include <vector>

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

// A shell that has spun for a while keeps its blocks' places in its holder; a block that
// then changes inside the holder is met where it is now, not where it was.
TEST_F(Raycast, ABlockChangedInsideItsSpinningHolderIsMetWhereItIsNow) {
  const int elsewhere = Layers::nameToLayer("UI_MESSAGE");
  struct Case {
    const char* what;
    std::function<void(SceneObject* holder, SceneObject* ring)> change;
    glm::vec2 hitAt;  // x, y of a ray along +z that meets the named block
    const char* hitName;
    glm::vec2 missAt;  // where the block was, now empty
    std::uint32_t mask;
  };
  const std::vector<Case> cases = {
      {"block moved", [](SceneObject* h, SceneObject*) { h->find("block0")->setLocalPosition({0, 3, 5}); },
       {0, 3}, "block0", {0, 0}, Physics::kAllLayers},
      {"parent inside the holder moved", [](SceneObject*, SceneObject* ring) { ring->setLocalPosition({0, -3, 0}); },
       {2, -3}, "block1", {2, 0}, Physics::kAllLayers},
      {"block grown", [](SceneObject* h, SceneObject*) { h->find("block0")->setLocalScale(glm::vec3(3.0f)); },
       {0.6f, 0}, "block0", {1.0f, 0}, Physics::kAllLayers},
      {"holder grown", [](SceneObject* h, SceneObject*) { h->setLocalScale(glm::vec3(2.0f)); },
       {4, 0}, "block1", {2, 0}, Physics::kAllLayers},
      {"block moved to a layer the ray leaves out",
       [elsewhere](SceneObject* h, SceneObject*) { h->find("block0")->setLayer(elsewhere); },
       {0, 0}, "block0", {0, 0}, Physics::layerMask({"Default"})},
  };
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.what);
    const float x0 = 100.0f * static_cast<float>(i);
    SceneObject* holder = Scene::create("Holder");
    holder->setPosition({x0, 0, 0});
    body(holder, 1.0f, true);
    box("block0", {}, glm::vec3(0.5f), true, holder)->setLocalPosition({0, 0, 5});
    SceneObject* ring = Scene::create("ring", holder);
    box("block1", {}, glm::vec3(0.5f), true, ring)->setLocalPosition({2, 0, 5});
    for (int f = 0; f < 20; ++f) {
      holder->setEulerAngles({0, 18.0f * static_cast<float>(f), 9.0f * static_cast<float>(f)});
      frames(1);
    }
    holder->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    frames(1);
    c.change(holder, ring);
    frames(1);
    const auto along = [x0](glm::vec2 at) { return Ray{{x0 + at.x, at.y, 0}, {0, 0, 1}}; };
    const auto hit = Physics::raycast(along(c.hitAt), 50.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object->name(), c.hitName);
    const auto miss = Physics::raycast(along(c.missAt), 50.0f, c.mask);
    EXPECT_FALSE(miss) << miss->object->name();
    Scene::destroy(holder);
    frames(1);
  }
}

// A body of one collider is met as that collider alone; it is still met rightly as it
// grows, gains a second collider and loses its first.
TEST_F(Raycast, ABodyOfOneColliderIsMetRightlyAsItChanges) {
  SceneObject* o = box("Body", {0, 0, 5}, glm::vec3(1.0f), false);
  body(o, 1.0f, true);
  const auto hitAt = [](float x) -> std::string {
    const auto hit = Physics::raycast({{x, 0, 0}, {0, 0, 1}}, 20.0f);
    return hit ? hit->object->name() : "";
  };
  frames(1);
  EXPECT_EQ(hitAt(0.0f), "Body");
  EXPECT_EQ(hitAt(1.0f), "");

  o->setLocalScale(glm::vec3(3.0f));
  frames(1);
  EXPECT_EQ(hitAt(1.0f), "Body");

  SceneObject* wing = box("Wing", {}, glm::vec3(1.0f), false, o);
  wing->setLocalPosition({2, 0, 0});
  frames(1);
  EXPECT_EQ(hitAt(6.0f), "Wing");
  EXPECT_EQ(hitAt(0.0f), "Body");

  Scene::destroy(o->getComponent<BoxCollider>());
  frames(1);
  EXPECT_EQ(hitAt(0.0f), "");
  EXPECT_EQ(hitAt(6.0f), "Wing") << "the one collider left, away from the body's place";
}

// A triangle mesh is met at the scale its object has now, however often that changed
// since it was built, and with the triangles it was given last.
TEST_F(Raycast, AMeshIsMetAtItsCurrentScaleAndTriangles) {
  SceneObject* parent = Scene::create("Parent");
  SceneObject* floor = Scene::create("Floor", parent);
  auto* mesh = floor->addComponent<MeshCollider>();
  const std::vector<std::uint32_t> quad{0, 2, 1, 0, 3, 2};
  mesh->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, quad);
  const Ray down{{12, 10, 0}, {0, -1, 0}};
  EXPECT_FALSE(Physics::raycast(down, 20.0f));
  parent->setLocalScale({2, 1, 1});
  EXPECT_FALSE(Physics::raycast(down, 20.0f));
  parent->setLocalScale({3, 1, 1});
  const auto hit = Physics::raycast(down, 20.0f);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->object, floor);
  EXPECT_NEAR(hit->distance, 10.0f, 1e-3f);
  mesh->setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, quad);
  EXPECT_FALSE(Physics::raycast(down, 20.0f));
  parent->setLocalScale({13, 1, 1});
  EXPECT_TRUE(Physics::raycast(down, 20.0f));
}
