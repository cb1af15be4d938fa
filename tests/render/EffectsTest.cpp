// Spark bursts and screen flashes move on their own clocks and never touch the game's dice.
#include <gtest/gtest.h>

#include "platform/Effects.h"
#include "platform/Random.h"
#include "platform/Time.h"
#include "support/EngineFixture.h"

namespace {
// Drives particle effects and screen flashes frame by frame and checks how many are left, where
// they sit and when they end. The burst helper builds an effect whose settings are in place before
// it is switched on, and the tests then advance the clock with frames(), sixty to the second.
// Sparks obey the time scale while flashes ignore it, so tests that set the scale to zero put it
// back to one at the end.
class EffectsTest : public EngineTest {
 protected:
  ParticleEffect* burst(int count, float rate = 0.0f, float duration = 0.0f) {
    SceneObject* o = Scene::create("effect");
    // Switching the object on is what starts the effect, so it stays off until the fields are
    // filled.
    o->setActive(false);
    auto* effect = o->addComponent<ParticleEffect>();
    effect->count = count;
    effect->rate = rate;
    effect->duration = duration;
    effect->lifetime = {0.2f, 0.5f};
    o->setActive(true);
    return effect;
  }
};

TEST_F(EffectsTest, ABurstFliesAndIsGoneAfterItsLongestLife) {
  ParticleEffect* effect = burst(25);
  effect->gameObject()->setLocalScale(glm::vec3(2.0f));
  frames(1);
  ASSERT_EQ(effect->particles().size(), 25u);
  for (const Particle& p : effect->particles()) {
    EXPECT_GT(glm::length(p.velocity), 0.0f);
    EXPECT_FLOAT_EQ(p.startSize, effect->size.x * 2.0f) << "sizes follow the object's scale";
  }
  EXPECT_FALSE(effect->isEmitting());
  frames(31);  // past the longest lifetime
  EXPECT_TRUE(effect->particles().empty());
  EXPECT_FALSE(effect->isAlive());
  // Switching it on again plays it again.
  effect->gameObject()->setActive(false);
  effect->gameObject()->setActive(true);
  frames(1);
  EXPECT_EQ(effect->particles().size(), 25u);
}

TEST_F(EffectsTest, AStreamEmitsAtItsRateForItsDuration) {
  ParticleEffect* effect = burst(0, 60.0f, 0.5f);
  // Five seconds outlasts the one-second run, so no spark dies and the count equals those emitted:
  // 60 a second for 0.5 s gives 30.
  effect->lifetime = {5.0f, 5.0f};
  frames(60);
  EXPECT_NEAR(static_cast<int>(effect->particles().size()), 30, 2);
  // Game time: a stopped clock stops the sparks.
  Time::setTimeScale(0.0f);
  const glm::vec3 before = effect->particles().front().position;
  frames(10);
  EXPECT_EQ(effect->particles().front().position, before);
  Time::setTimeScale(1.0f);
}

TEST_F(EffectsTest, SwitchedOffEffectsDropTheirSparks) {
  ParticleEffect* effect = burst(10);
  frames(1);
  effect->gameObject()->setActive(false);
  EXPECT_TRUE(effect->particles().empty());
  frames(1);
  EXPECT_TRUE(effect->particles().empty());
}

TEST_F(EffectsTest, SparksDoNotShiftTheGamesRandomNumbers) {
  Random::seed(77);
  const float a = Random::value();
  // The same seed must give the same first value again; a single draw by the burst would shift it.
  Random::seed(77);
  burst(50);
  frames(3);
  EXPECT_EQ(Random::value(), a);
}

TEST_F(EffectsTest, FlashesRunInRealTimeAndUnknownNumbersPlayTheTapFlash) {
  SceneObject* o = Scene::create("TouchFX");
  o->setPosition({0, 0, 5});
  auto* emitter = o->addComponent<ScreenFlashEmitter>();
  emitter->play(2, {10, 20});
  // No flash has number 9, so it is recorded as effect 1.
  emitter->play(9, {0, 0});
  ASSERT_EQ(emitter->flashes().size(), 2u);
  EXPECT_EQ(emitter->flashes()[0].effect, 2);
  EXPECT_EQ(emitter->flashes()[0].position, glm::vec3(10, 20, 5));
  EXPECT_GT(emitter->flashes()[0].size, emitter->flashes()[1].size);
  EXPECT_EQ(emitter->flashes()[1].effect, 1);
  Time::setTimeScale(0.0f);  // a paused game still finishes its flashes
  frames(30);
  ASSERT_EQ(emitter->flashes().size(), 1u) << "the quick tap flash is over";
  EXPECT_EQ(emitter->flashes()[0].effect, 2);
  frames(30);
  EXPECT_TRUE(emitter->flashes().empty());
  Time::setTimeScale(1.0f);
}
}  // namespace
