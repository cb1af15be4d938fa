#include <gtest/gtest.h>

#include <utility>

#include "platform/Physics.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
using ComponentLookup = EngineTest;

// A probe of another class: found as a probe too.
class LoudProbe : public Probe {};

// Many classes of behaviour, more than a lookup remembers at once.
template <int N>
class Filler : public BehaviourOf<Filler<N>> {
 public:
  static constexpr const char* kTypeName = "Filler";
};

template <int... N>
void addFillers(SceneObject* o, std::integer_sequence<int, N...>) {
  (o->addComponent<Filler<N>>(), ...);
}
}  // namespace

// Lookups by exact class and by base class give the same answers the first time and
// every time after, however many classes they have met in between.
TEST_F(ComponentLookup, FindsByClassAndBaseClassTimeAfterTime) {
  SceneObject* box = Scene::create("Box");
  auto* boxCollider = box->addComponent<BoxCollider>();
  SceneObject* ball = Scene::create("Ball");
  auto* sphere = ball->addComponent<SphereCollider>();
  SceneObject* loud = Scene::create("Loud");
  Probe* loudProbe = loud->addComponent<LoudProbe>();
  SceneObject* crowd = Scene::create("Crowd");
  addFillers(crowd, std::make_integer_sequence<int, 24>{});
  Probe* last = crowd->addComponent<Probe>();

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    EXPECT_EQ(box->getComponent<Collider>(), boxCollider);
    EXPECT_EQ(box->getComponent<BoxCollider>(), boxCollider);
    EXPECT_EQ(box->getComponent<SphereCollider>(), nullptr);
    EXPECT_EQ(ball->getComponent<Collider>(), sphere);
    EXPECT_EQ(ball->getComponent<BoxCollider>(), nullptr);
    EXPECT_EQ(loud->getComponent<Probe>(), loudProbe);
    EXPECT_EQ(loud->getComponent<Collider>(), nullptr);
    EXPECT_EQ(crowd->getComponent<Probe>(), last);
    EXPECT_EQ(crowd->getComponent<Collider>(), nullptr);
    EXPECT_NE(crowd->getComponent<Filler<23>>(), nullptr);
    EXPECT_EQ(box->getComponent<Filler<0>>(), nullptr);
  }
}
