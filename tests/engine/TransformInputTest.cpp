/*
 * Checks transforms, camera, input and seeded random numbers against values that can be worked out
 * by hand. World placements are read after a change and compared with known numbers or with
 * chainOf, which multiplies the local values out along the parents without using the engine's
 * world values. Input tests feed events first, run a frame, and only then read what the game would
 * see, since a frame is what turns fed events into touches and keys.
 */
#include <gtest/gtest.h>

#include <functional>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "support/EngineFixture.h"

namespace {
bool near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  return glm::all(glm::epsilonEqual(a, b, eps));
}
using TransformTest = EngineTest;
using InputTest = EngineTest;
using RandomTest = EngineTest;
}  // namespace

TEST_F(TransformTest, WorldValuesFollowTheParents) {
  SceneObject* parent = Scene::create("P");
  parent->setLocalPosition({10, 0, 0});
  parent->setLocalEulerAngles({0, 90, 0});
  parent->setLocalScale(glm::vec3(2.0f));
  SceneObject* child = Scene::create("C", parent);
  child->setLocalPosition({0, 0, 1});
  // The quarter turn about y points the child's local z along world x, and the scale doubles it:
  // 10 + 2 * 1 = 12.
  EXPECT_TRUE(near(child->position(), {12, 0, 0}));
  EXPECT_TRUE(near(child->lossyScale(), glm::vec3(2.0f)));

  child->setPosition({10, 5, 0});
  // The way back: 5 above the parent, divided by its scale of 2, is 2.5.
  EXPECT_TRUE(near(child->localPosition(), {0, 2.5f, 0}));

  // Moving to another parent keeps the world placement when asked to.
  SceneObject* other = Scene::create("O");
  other->setLocalPosition({0, -1, 0});
  child->setParent(other, true);
  EXPECT_TRUE(near(child->position(), {10, 5, 0}));
  EXPECT_EQ(child->path(), "O/C");
  EXPECT_EQ(parent->childCount(), 0);
  child->setParent(nullptr, false);
  EXPECT_EQ(child->parent(), nullptr);
  // Without a parent the child becomes a root and is still found by name.
  EXPECT_NE(Scene::find("C"), nullptr);
}

// The world values worked out from the local ones along the parents, step by step: the
// matrix, and the rotations and scales multiplied out as the engine defines them.
struct Chain {
  glm::mat4 matrix{1.0f};
  // glm takes w first, so this is the identity rotation.
  glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 scale{1.0f};
};
// Climbs from the object to its root, multiplying each parent in on the left, so the object's own
// values apply first and the root's last.
Chain chainOf(const SceneObject* o) {
  Chain c;
  for (const SceneObject* at = o; at != nullptr; at = at->parent()) {
    c.matrix = glm::translate(glm::mat4(1.0f), at->localPosition()) * glm::mat4_cast(at->localRotation()) *
               glm::scale(glm::mat4(1.0f), at->localScale()) * c.matrix;
    c.rotation = at->localRotation() * c.rotation;
    // Scales are multiplied per axis, apart from the matrix: with turned parents and uneven scales
    // the matrix can hold a shear that no single scale describes.
    c.scale = at->localScale() * c.scale;
  }
  return c;
}

// A child whose world values were read keeps none of them once it or any object above
// it moves, turns, grows, changes parent or is moved by the physics step.
TEST_F(TransformTest, WorldValuesAreWorkedOutAgainAfterAnyObjectAboveMoves) {
  struct Case {
    const char* change;
    std::function<void(SceneObject* top, SceneObject* parent, SceneObject* child, SceneObject* other)> apply;
  };
  const Case cases[] = {
      {"top moved", [](SceneObject* top, SceneObject*, SceneObject*, SceneObject*) { top->setLocalPosition({4, 5, 6}); }},
      {"top turned", [](SceneObject* top, SceneObject*, SceneObject*, SceneObject*) { top->setLocalEulerAngles({30, 60, 0}); }},
      {"parent grown", [](SceneObject*, SceneObject* parent, SceneObject*, SceneObject*) { parent->setLocalScale({1, 3, 2}); }},
      {"parent placed in the world", [](SceneObject*, SceneObject* parent, SceneObject*, SceneObject*) { parent->setPosition({-7, 1, 2}); }},
      {"parent turned in the world", [](SceneObject*, SceneObject* parent, SceneObject*, SceneObject*) { parent->setEulerAngles({0, 0, 45}); }},
      {"parent turned again after only it was read",
       [](SceneObject*, SceneObject* parent, SceneObject*, SceneObject*) {
         parent->setEulerAngles({0, 0, 45});
         (void)parent->rotation();
         // Reading the parent brings only the parent up to date and leaves the child's values old,
         // so this second turn must still reach the child.
         parent->setEulerAngles({0, 30, 0});
       }},
      {"child moved to another parent", [](SceneObject*, SceneObject*, SceneObject* child, SceneObject* other) { child->setParent(other, true); }},
      {"parent moved to another parent",
       [](SceneObject*, SceneObject* parent, SceneObject*, SceneObject* other) { parent->setParent(other, false); }},
      {"parent falling as a body",
       [this](SceneObject*, SceneObject* parent, SceneObject*, SceneObject*) {
         parent->addComponent<BoxCollider>();
         parent->addComponent<Rigidbody>();
         // The frames let the physics step move the parent, with no setter called on it.
         frames(10);
       }},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh family, so one change cannot carry over into the next.
    SceneObject* top = Scene::create("Top");
    top->setLocalPosition({1, 2, 3});
    top->setLocalEulerAngles({0, 90, 0});
    SceneObject* parent = Scene::create("Parent", top);
    parent->setLocalPosition({0, 0, 2});
    parent->setLocalScale(glm::vec3(2.0f));
    SceneObject* child = Scene::create("Child", parent);
    child->setLocalPosition({1, 0, 0});
    child->setLocalEulerAngles({10, 0, 0});
    SceneObject* other = Scene::create("Other");
    other->setLocalEulerAngles({0, 0, 90});
    other->setLocalScale({1, 2, 1});
    // Read first, so that whatever the child keeps would be out of date.
    (void)child->position();
    (void)child->rotation();
    (void)child->lossyScale();
    (void)child->inverseTransformPoint(glm::vec3(0.0f));
    c.apply(top, parent, child, other);
    const Chain expected = chainOf(child);
    // The fourth column of the matrix is the translation, which is the child's world position.
    const glm::vec3 at(expected.matrix[3]);
    EXPECT_TRUE(near(child->position(), at)) << c.change;
    EXPECT_TRUE(near(child->transformPoint({0, 1, 0}), glm::vec3(expected.matrix * glm::vec4(0, 1, 0, 1)))) << c.change;
    EXPECT_TRUE(near(child->forward(), expected.rotation * glm::vec3(0, 0, 1))) << c.change;
    EXPECT_TRUE(near(child->lossyScale(), expected.scale)) << c.change;
    // The child's own world position must map back to its local origin; the tolerance is wider
    // because the way back adds rounding.
    EXPECT_TRUE(near(child->inverseTransformPoint(at), glm::vec3(0.0f), 1e-3f)) << c.change;
    // Parent is not listed, as it hangs under Top or Other in each case.
    for (SceneObject* o : {top, other, child}) {
      Scene::destroy(o);
    }
    // Destruction waits for the end of a frame, so one is run before the next family is made.
    frames(1);
  }
}

TEST_F(TransformTest, EulerAnglesReadBackInTheirRange) {
  SceneObject* o = Scene::create("O");
  // Angles come back from the rotation, which does not remember whole turns or signs: -30 reads as
  // 330 and 720 as 0.
  struct Case {
    glm::vec3 set;
    glm::vec3 read;
  };
  const Case cases[] = {
      {{0, 359.5f, 0}, {0, 359.5f, 0}},
      {{0, -30, 0}, {0, 330, 0}},
      {{0, 45, 30}, {0, 45, 30}},
      {{20, 100, 200}, {20, 100, 200}},
      {{0, 720, 0}, {0, 0, 0}},
  };
  for (const Case& c : cases) {
    o->setEulerAngles(c.set);
    EXPECT_TRUE(near(o->eulerAngles(), c.read, 2e-3f)) << c.set.x << "," << c.set.y << "," << c.set.z;
  }
}

TEST_F(TransformTest, CameraRaysAndScreenPointsAgree) {
  InputFeed::setScreenSize(720, 1280);
  SceneObject* o = Scene::create("Cam");
  o->setPosition({0, 0, -10});
  auto* cam = o->addComponent<Camera>();
  const glm::vec3 screen = cam->worldToScreenPoint({0, 0, 0});
  // The world origin lies straight ahead, so it lands on the centre of the 720 by 1280 screen; z
  // is the distance in front of the camera, here 10.
  EXPECT_TRUE(near(screen, {360, 640, 10}, 1e-2f));
  const glm::vec3 right = cam->worldToScreenPoint({1, 0, 0});
  EXPECT_GT(right.x, 360.0f) << "world +x is to the right on screen";
  const Ray ray = cam->screenPointToRay({360, 640, 0});
  EXPECT_TRUE(near(ray.direction, {0, 0, 1}));
  // Feeding the screen point back with the same depth of 10 must return the world point it came
  // from.
  EXPECT_TRUE(near(cam->screenToWorldPoint({right.x, right.y, 10}), {1, 0, 0}, 1e-3f));

  cam->orthographic = true;
  cam->orthographicSize = 640;
  // The orthographic size is half the view's height: 640 for 1280 pixels makes one unit per pixel,
  // so the corner lies 360 and 640 from the centre, and depth 10 from z -10 is z 0.
  EXPECT_TRUE(near(cam->screenToWorldPoint({720, 1280, 10}), {360, 640, 0}, 1e-2f));
}

TEST_F(InputTest, ATapBeginsInOneFrameAndEndsInTheNext) {
  InputFeed::tap({100, 200});
  frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(100, 200));
  // The touch also reads as mouse button 0, down and up in the same frames as the touch's phases.
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  frames(1);
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
  EXPECT_FALSE(Input::getMouseButtonDown(0));
  frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(InputTest, HeldTouchesMoveThenStandStill) {
  InputFeed::touch(1, TouchPhase::Began, {10, 10});
  InputFeed::touch(2, TouchPhase::Began, {50, 50});
  frames(1);
  EXPECT_EQ(Input::touchCount(), 2) << "two fingers in one frame are two touches";
  InputFeed::touch(1, TouchPhase::Moved, {15, 20});
  frames(1);
  // getTouch takes an index, not the finger's id: finger 1 is at index 0.
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  // The delta is the step since the last position, (15, 20) less (10, 10).
  EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(5, 10));
  // A finger that is down but got no event this frame reads as standing still.
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Stationary);
  InputFeed::backKey();
  InputFeed::text("쿠폰");
  frames(1);
  EXPECT_TRUE(Input::backKeyDown());
  EXPECT_EQ(Input::inputString(), "쿠폰");
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Stationary);
  EXPECT_FALSE(Input::backKeyUp());
  frames(1);
  EXPECT_FALSE(Input::backKeyDown());
  EXPECT_TRUE(Input::backKeyUp()) << "let go the frame after";
  // An empty touch looks like one that has just begun, so callers must check touchCount before
  // trusting an index.
  EXPECT_EQ(Input::getTouch(5).phase, TouchPhase::Began) << "an index out of range reads as an empty touch";
}

TEST_F(RandomTest, TheSeedFixesTheSequenceAndRangesHoldTheirBounds) {
  Random::seed(42);
  std::vector<int> first;
  for (int i = 0; i < 20; ++i) first.push_back(Random::range(0, 100));
  // The same seed again restarts the sequence from its first number.
  Random::seed(42);
  for (int i = 0; i < 20; ++i) EXPECT_EQ(Random::range(0, 100), first[static_cast<size_t>(i)]);

  bool sawLow = false;
  bool sawHigh = false;
  // With eight possible values, 2000 draws are ample to meet both ends, and as they follow on from
  // the fixed seed the outcome repeats from run to run.
  for (int i = 0; i < 2000; ++i) {
    const int n = Random::range(0, 8);
    ASSERT_GE(n, 0);
    // The whole-number range leaves out its upper bound, while the float range below may reach it.
    ASSERT_LT(n, 8);
    sawLow |= n == 0;
    sawHigh |= n == 7;
    const float f = Random::range(-1.0f, 1.0f);
    ASSERT_GE(f, -1.0f);
    ASSERT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // Equal bounds give that bound back, though a whole-number range from 5 up to but not including
  // 5 holds nothing.
  EXPECT_EQ(Random::range(5, 5), 5);
  EXPECT_EQ(Random::range(3.0f, 3.0f), 3.0f);
}
