#include <gtest/gtest.h>

#include "physics/PhysicsFixture.h"

namespace {
using Body = PhysicsTest;
}

// The plain force acts for one physics step: Δv = F / m × step, once, on top of gravity.
TEST_F(Body, ForceActsForOneStepAndGravityKeepsPulling) {
  SceneObject* o = box("Knife", {0, 0, 0}, glm::vec3(0.2f), false);
  Rigidbody* rb = body(o, 0.5f);
  rb->addForce({0.0f, 300.0f, 1200.0f});
  const float step = world().fixedStep();
  frames(1);
  const int steps = world().lastStats().subSteps;
  ASSERT_GE(steps, 1);
  const float expectedZ = 1200.0f / 0.5f * step;
  EXPECT_NEAR(rb->velocity().z, expectedZ, expectedZ * 1e-3f);
  EXPECT_NEAR(rb->velocity().y, 300.0f / 0.5f * step - 9.81f * step * steps, 0.05f);
  const float zAfterFirst = o->position().z;
  EXPECT_GT(zAfterFirst, 0.0f);
  frames(30);
  // No further push: z speed stays, y speed falls with gravity.
  EXPECT_NEAR(rb->velocity().z, expectedZ, expectedZ * 1e-2f);
  EXPECT_LT(rb->velocity().y, 300.0f / 0.5f * step - 9.81f * 0.4f);
  EXPECT_NEAR(o->position().z, expectedZ * (31.0f / 60.0f), expectedZ * 0.05f);
}

TEST_F(Body, TorqueSpinsAboutTheWorldAxis) {
  SceneObject* o = box("Knife", {0, 0, 0}, glm::vec3(0.2f, 1.0f, 0.1f), false);
  Rigidbody* rb = body(o, 1.0f, false, false);
  rb->addTorque({0.0f, 0.0f, 300.0f});
  frames(2);
  EXPECT_GT(rb->angularVelocity().z, 1.0f);
  EXPECT_NEAR(rb->angularVelocity().x, 0.0f, 1e-3f);
  EXPECT_NEAR(rb->angularVelocity().y, 0.0f, 1e-3f);
}

// A kinematic body hangs where its transform puts it and ignores forces; switched to
// dynamic it falls from there.
TEST_F(Body, KinematicFollowsTheTransformUntilReleased) {
  SceneObject* holder = Scene::create("Holder");
  holder->setPosition({0, 5, 0});
  SceneObject* o = box("Shown", {0, 5, 0}, glm::vec3(0.5f), false, holder);
  Rigidbody* rb = body(o, 1.0f, true);
  rb->addForce({0, 0, 5000});
  frames(10);
  EXPECT_NEAR(o->position().y, 5.0f, 1e-4f);
  EXPECT_NEAR(o->position().z, 0.0f, 1e-4f);
  holder->setPosition({1, 6, 0});
  frames(1);
  EXPECT_NEAR(o->position().x, 1.0f, 1e-4f);
  rb->isKinematic = false;
  frames(30);
  EXPECT_LT(o->position().y, 5.0f);
}

// Moving a dynamic body by hand teleports it; the simulation goes on from there.
TEST_F(Body, MovingADynamicBodyByHandTeleportsIt) {
  SceneObject* o = box("Ball", {0, 0, 0}, glm::vec3(0.5f), false);
  body(o, 1.0f, false, false);
  frames(2);
  o->setPosition({10, 0, 0});
  frames(2);
  EXPECT_NEAR(o->position().x, 10.0f, 1e-3f);
}

// Solid colliders stop a falling body: a triangle-mesh floor and a box floor alike.
TEST_F(Body, FallingBodiesRestOnMeshAndBoxFloors) {
  SceneObject* meshFloor = Scene::create("MeshFloor");
  auto* mesh = meshFloor->addComponent<MeshCollider>();
  mesh->setMesh({{-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {-5, 0, 5}}, {0, 2, 1, 0, 3, 2});
  SceneObject* boxFloor = box("BoxFloor", {20, -0.5f, 0}, {10, 1, 10}, false);
  SceneObject* a = box("A", {0, 3, 0}, glm::vec3(0.5f), false);
  SceneObject* b = box("B", {20, 3, 0}, glm::vec3(0.5f), false);
  body(a);
  body(b);
  frames(180);
  EXPECT_NEAR(a->position().y, 0.25f, 0.06f);
  EXPECT_NEAR(b->position().y, 0.25f, 0.06f);
  (void)boxFloor;
}

TEST_F(Body, BoundsFollowPositionRotationAndScale) {
  SceneObject* o = box("Box", {1, 2, 3}, {2, 1, 1}, false);
  o->setLocalScale(glm::vec3(2.0f));
  auto* c = o->getComponent<BoxCollider>();
  c->center = {0.5f, 0, 0};
  Bounds b = c->bounds();
  EXPECT_NEAR(b.center.x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().x, 4.0f, 1e-4f);
  EXPECT_NEAR(b.size().y, 2.0f, 1e-4f);
  o->setEulerAngles({0, 90, 0});
  b = c->bounds();
  EXPECT_NEAR(b.size().x, 2.0f, 1e-4f);
  EXPECT_NEAR(b.size().z, 4.0f, 1e-4f);
  const glm::vec3 near = b.closestPoint({1, 2, -100});
  EXPECT_NEAR(near.z, b.min().z, 1e-4f);
  EXPECT_TRUE(b.contains(b.center));
  auto* sphere = o->addComponent<SphereCollider>();
  sphere->radius = 0.5f;
  EXPECT_NEAR(sphere->bounds().extents.y, 1.0f, 1e-4f);
}
