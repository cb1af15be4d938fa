#include <gtest/gtest.h>

#include <cmath>

#include "physics/PhysicsFixture.h"

namespace {
class Triggers : public PhysicsTest {
 protected:
  // A shell of trigger blocks under one kinematic holder, as the play scene builds it.
  SceneObject* shell(int count, float radius) {
    SceneObject* holder = Scene::create("Holder");
    body(holder, 1.0f, true);
    for (int i = 0; i < count; ++i) {
      const float a = 2.0f * 3.14159265f * static_cast<float>(i) / static_cast<float>(count);
      SceneObject* b = box("block" + std::to_string(i), {}, glm::vec3(0.3f), true, holder);
      b->setLocalPosition({radius * std::sin(a), 0.0f, radius * std::cos(a)});
      b->addComponent<TriggerLog>();
    }
    return holder;
  }
  SceneObject* thrown(const std::string& name, const glm::vec3& from, const glm::vec3& velocity) {
    SceneObject* o = box(name, from, glm::vec3(0.2f), false);
    o->addComponent<TriggerLog>();
    Rigidbody* rb = body(o, 1.0f, false, false);
    rb->setVelocity(velocity);
    return o;
  }
  TriggerLog* log(SceneObject* holder, int block) {
    return holder->find("block" + std::to_string(block))->getComponent<TriggerLog>();
  }
};
}  // namespace

// One enter for the block hit (found by its child in the shell), on both objects, then
// stays while they overlap.
TEST_F(Triggers, EnterOnceThenStayOnBothObjects) {
  SceneObject* holder = shell(40, 2.0f);
  SceneObject* knife = thrown("Knife", {0, 0, -6}, {0, 0, 0});
  frames(1);
  knife->setPosition({0, 0, 2.0f});  // inside block0 (angle 0 → +z)
  frames(3);
  TriggerLog* hit = log(holder, 0);
  EXPECT_EQ(hit->count("enter:Knife"), 1);
  EXPECT_GE(hit->count("stay:Knife"), 1);
  auto* k = knife->getComponent<TriggerLog>();
  EXPECT_EQ(k->count("enter:block0"), 1);
  for (int i = 1; i < 40; ++i) {
    EXPECT_TRUE(log(holder, i)->events.empty()) << i;
  }
}

// Removing blocks reorders the shell's children inside Bullet; hits still name the
// right block.
TEST_F(Triggers, HitsNameTheRightBlockAfterOthersGo) {
  SceneObject* holder = shell(40, 2.0f);
  frames(1);
  for (int i : {0, 1, 2, 5, 39}) {
    Scene::destroy(holder->find("block" + std::to_string(i)));
  }
  frames(1);
  for (int target : {10, 20, 38}) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(target) / 40.0f;
    thrown("Knife" + std::to_string(target), {2.0f * std::sin(a), 0, 2.0f * std::cos(a)}, {0, 0, 0});
  }
  frames(2);
  for (int i = 3; i < 39; ++i) {
    if (i == 5) {
      continue;
    }
    const bool expected = i == 10 || i == 20 || i == 38;
    EXPECT_EQ(log(holder, i)->count("enter:Knife" + std::to_string(i)), expected ? 1 : 0) << i;
    EXPECT_EQ(log(holder, i)->events.empty(), !expected) << i;
  }
}

// A fast throw flying through the spinning shell meets the block in its path.
TEST_F(Triggers, AFlyingThrowEntersTheSpinningShell) {
  SceneObject* holder = shell(40, 2.0f);
  holder->setPosition({0, 0, 20});
  thrown("Knife", {0, 0, 0}, {0, 0, 40});
  for (int i = 0; i < 60; ++i) {
    holder->setEulerAngles(holder->eulerAngles() + glm::vec3(0, 2, 0));
    frames(1);
  }
  int entered = 0;
  for (int i = 0; i < 40; ++i) {
    entered += log(holder, i)->count("enter:Knife");
  }
  EXPECT_GE(entered, 1);
}

// A block moved inside the spinning shell is entered where it is now.
TEST_F(Triggers, ABlockMovedInsideTheSpinningShellIsEnteredWhereItIsNow) {
  SceneObject* holder = shell(40, 2.0f);
  for (int i = 0; i < 10; ++i) {
    holder->setEulerAngles(holder->eulerAngles() + glm::vec3(0, 3, 0));
    frames(1);
  }
  holder->setRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  holder->find("block0")->setLocalPosition({0, 5, 0});
  thrown("Old", {0, 0, 2.0f}, {0, 0, 0});
  thrown("New", {0, 5, 0}, {0, 0, 0});
  frames(2);
  EXPECT_EQ(log(holder, 0)->count("enter:New"), 1);
  EXPECT_EQ(log(holder, 0)->count("enter:Old"), 0);
}

// The receiver that destroys the throw on entering, or switches it off to throw it again:
// no other block hears of it. A switched-off throw is off once the frame ends and, when
// switched on again, enters as a new throw.
TEST_F(Triggers, AnEndedThrowReachesNoOtherBlock) {
  for (const bool destroy : {true, false}) {
    SCOPED_TRACE(destroy ? "destroyed" : "switched off");
    SceneObject* holder = Scene::create("Holder");
    body(holder, 1.0f, true);
    for (int i = 0; i < 2; ++i) {
      SceneObject* b = box("block" + std::to_string(i), {}, glm::vec3(1.0f), true, holder);
      b->setLocalPosition({0.3f * static_cast<float>(i), 0, 0});
      auto* receiver = b->addComponent<TriggerLog>();
      receiver->destroyOtherOnEnter = destroy;
      receiver->switchOffOtherOnEnter = !destroy;
    }
    SceneObject* knife = thrown("Knife", {0.15f, 0, 0}, {0, 0, 0});
    frames(3);
    auto entered = [&] { return log(holder, 0)->count("enter:Knife") + log(holder, 1)->count("enter:Knife"); };
    EXPECT_EQ(entered(), 1);
    if (destroy) {
      EXPECT_EQ(Scene::find("Knife"), nullptr);
    } else {
      ASSERT_EQ(Scene::find("Knife"), knife);
      EXPECT_FALSE(knife->activeSelf());
      EXPECT_FALSE(knife->isLeaving());
      knife->setActive(true);
      frames(3);
      EXPECT_EQ(entered(), 2) << "thrown again, it enters again";
      Scene::destroy(knife);
    }
    Scene::destroy(holder);
    frames(1);
  }
}

// The collision matrix: layers told to ignore each other neither trigger nor touch.
TEST_F(Triggers, IgnoredLayersNeitherTriggerNorCollide) {
  const int weapon = Layers::nameToLayer("WEAPON");
  const int block = Layers::nameToLayer("BLOCK");
  Physics::ignoreLayerCollision(weapon, block);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(block, weapon));
  SceneObject* gate = box("Gate", {0, 0, 0}, glm::vec3(1.0f), true);
  gate->setLayer(block);
  auto* gateLog = gate->addComponent<TriggerLog>();
  SceneObject* floor = box("Floor", {0, -3, 0}, {4, 1, 4}, false);
  floor->setLayer(block);
  SceneObject* knife = thrown("Knife", {0, 0, 0}, {0, 0, 0});
  knife->setLayer(weapon);
  knife->getComponent<Rigidbody>()->useGravity = true;
  frames(60);
  EXPECT_TRUE(gateLog->events.empty());
  EXPECT_LT(knife->position().y, -3.0f);  // fell through the floor
  Physics::ignoreLayerCollision(weapon, block, false);
  knife->setPosition({0, 0, 0});
  frames(2);
  EXPECT_GE(gateLog->count("enter:Knife"), 1);
}

// Colliders and bodies laid out in a scene file work like those made in code.
TEST_F(Triggers, SceneFilesLayOutBodiesCollidersAndLayerSettings) {
  writeScene("Field", R"({"objects": [
    {"name": "Settings", "behaviours": [{"type": "PhysicsLayerSettings", "ignore": ["WEAPON/WEAPON"]}]},
    {"name": "Ground", "position": [0, -5, 0], "behaviours": [
      {"type": "BoxCollider", "isTrigger": true, "size": [50, 2, 50]}, {"type": "TriggerLog"}]},
    {"name": "Ball", "layer": "WEAPON", "behaviours": [
      {"type": "Rigidbody", "mass": 2}, {"type": "SphereCollider", "radius": 0.25}]},
    {"name": "Other", "layer": "WEAPON", "position": [0, -0.2, 0], "behaviours": [
      {"type": "Rigidbody", "useGravity": false}, {"type": "SphereCollider", "radius": 0.25}]}
  ]})");
  const bool registered = BehaviourRegistry::add(
      TriggerLog::kTypeName, []() -> std::unique_ptr<Behaviour> { return std::make_unique<TriggerLog>(); });
  (void)registered;
  ASSERT_TRUE(engine->loadScene("Field"));
  frames(90);
  auto* ground = Scene::find("Ground")->getComponent<TriggerLog>();
  EXPECT_EQ(ground->count("enter:Ball"), 1);
  EXPECT_GE(ground->count("stay:Ball"), 1);
  // The two WEAPON balls passed through each other: the other one never moved.
  EXPECT_NEAR(Scene::find("Other")->position().y, -0.2f, 1e-3f);
  EXPECT_TRUE(Physics::getIgnoreLayerCollision(Layers::nameToLayer("WEAPON"), Layers::nameToLayer("WEAPON")));
  // The next scene starts from a matrix where every pair meets.
  writeScene("Empty", R"({"objects": []})");
  ASSERT_TRUE(engine->loadScene("Empty"));
  EXPECT_FALSE(Physics::getIgnoreLayerCollision(Layers::nameToLayer("WEAPON"), Layers::nameToLayer("WEAPON")));
}
