/*
 * Checks tweens started from code through Tweens and tweens laid out in a scene as TweenAnimation
 * behaviours. Time moves only by frames(n), and the expected values fit 60 frames to the second,
 * so frames(30) is half of a one-second tween. Waits for an end run a few frames past the duration
 * so that rounding cannot leave a tween one step short. Scene tweens are found by their index on
 * the object or by id, and their finish can call a method on a Probe.
 */
#include <gtest/gtest.h>

#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
class TweenTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    Probe::log().clear();
    // Glow's fade-in has index 0 and its fade-out index 1, in the order they are written; only the
    // fade-out is bound to the Receiver. Spinner is the one tween here that starts by itself.
    assets.write("scenes/Tweens.json", R"({"objects": [
      {"name": "Receiver", "behaviours": [{"type": "Probe", "tag": "receiver"}]},
      {"name": "Glow", "behaviours": [
        {"type": "Widget", "alpha": 0},
        {"type": "TweenAlpha", "from": 0, "to": 1, "duration": 0.5},
        {"type": "TweenAlpha", "from": 1, "to": 0, "duration": 0.5, "onFinishedTarget": "Receiver", "onFinishedMethod": "cmd_Ping"}]},
      {"name": "Weapon", "behaviours": [
        {"type": "TweenPosition", "id": "WEAPONIDLE", "from": [0, 0, 0], "to": [0, 1, 0], "duration": 1, "loop": "PingPong"},
        {"type": "TweenPunchScale", "id": "WEAPONPUNCH", "punch": [0.3, 0.3, 0.3], "duration": 0.25, "vibrato": 2}]},
      {"name": "Spinner", "behaviours": [
        {"type": "TweenRotation", "to": [0, 0, -360], "duration": 1, "loop": "Loop", "playOnStart": true}]},
      {"name": "Coin", "position": [0, 0, 0]},
      {"name": "Icon", "position": [5, 5, 0]}
    ]})");
    ASSERT_TRUE(engine->loadScene("Tweens"));
    frames(1);
  }
  static SceneObject* object(const char* name) { return Scene::find(name); }
};
}  // namespace

TEST_F(TweenTest, EasesRunFromZeroToOneInTheirOwnWays) {
  for (Ease e : {Ease::Linear, Ease::OutQuad, Ease::InOutQuad, Ease::InBack, Ease::OutBounce}) {
    EXPECT_NEAR(evaluateEase(e, 0.0f), 0.0f, 1e-6f);
    EXPECT_NEAR(evaluateEase(e, 1.0f), 1.0f, 1e-6f);
  }
  EXPECT_LT(evaluateEase(Ease::InBack, 0.3f), 0.0f) << "back-in pulls back first";
  EXPECT_GT(evaluateEase(Ease::OutQuad, 0.5f), 0.5f) << "quadratic-out is fast, then slow";
  EXPECT_NEAR(evaluateEase(Ease::OutBounce, 1.0f / 2.75f), 1.0f, 1e-5f) << "bounce-out first touches the end";
  // 0.5 lies past the first touch at 1 / 2.75, about 0.364, so the curve has dropped back below
  // the end by then.
  EXPECT_LT(evaluateEase(Ease::OutBounce, 0.5f), 1.0f);
}

TEST_F(TweenTest, AMoveReachesItsTargetAndCallsBackOnce) {
  SceneObject* coin = object("Coin");
  int done = 0;
  Tweens::move(coin, object("Icon")->position(), 1.0f).setEase(Ease::InBack).onComplete([&] { ++done; });
  frames(30);
  EXPECT_LT(coin->position().x, 5.0f);
  EXPECT_EQ(done, 0);
  // 62 frames in all, just over the second the move takes. The position is compared exactly, so
  // the last step must write the target itself and not a value close to it.
  frames(32);
  EXPECT_EQ(coin->position(), glm::vec3(5, 5, 0));
  EXPECT_EQ(done, 1);
  frames(10);
  EXPECT_EQ(done, 1);
}

TEST_F(TweenTest, AnAxisMoveLeavesTheOtherAxesAndWaitsForItsDelay) {
  SceneObject* coin = object("Coin");
  coin->setPosition({1, 8, 2});
  bool landed = false;
  Tweens::moveY(coin, 1.0f, 1.0f).setEase(Ease::OutBounce).setDelay(0.5f).onComplete([&] { landed = true; });
  frames(25);
  EXPECT_EQ(coin->position(), glm::vec3(1, 8, 2)) << "still waiting";
  // x is changed during the delay. A tween that wrote all three axes would put it back to 1,
  // whereas moveY must end at (3, 1, 2).
  coin->setPosition({3, coin->position().y, 2});
  // Delay and move take 30 + 60 = 90 frames, and 25 + 70 = 95 have run by now.
  frames(70);
  EXPECT_TRUE(landed);
  EXPECT_EQ(coin->position(), glm::vec3(3, 1, 2));
}

TEST_F(TweenTest, ShakesAndTurnsComeBackToWhereTheyStarted) {
  SceneObject* coin = object("Coin");
  coin->setLocalPosition({2, 3, 4});
  bool shaken = false;
  bool moved = false;
  Tweens::shakePosition(coin, 0.3f, 0.1f, 1, 10.0f, false, true).onComplete([&] { shaken = true; });
  // The shake lasts 0.3 s, or 18 frames: 8 frames are in the middle of it, and 15 more go past its
  // end.
  frames(8);
  moved = coin->localPosition() != glm::vec3(2, 3, 4);
  frames(15);
  EXPECT_TRUE(moved);
  EXPECT_TRUE(shaken);
  EXPECT_EQ(coin->localPosition(), glm::vec3(2, 3, 4));

  SceneObject* icon = object("Icon");
  Tweens::localRotateBy(icon, {0, 360, 0}, 1.0f).setEase(Ease::OutQuad);
  // Quadratic-out at half time is 1 - 0.5 * 0.5 = 0.75, so the icon has turned 270 of its 360
  // degrees. A full turn ends where it began, so only this check in between shows that it moved.
  frames(30);
  EXPECT_GT(glm::length(icon->forward() - glm::vec3(0, 0, 1)), 0.5f) << "half way round it faces elsewhere";
  frames(35);
  EXPECT_NEAR(glm::length(icon->forward() - glm::vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST_F(TweenTest, AKilledTweenStopsWhereItIsUnlessCompleted) {
  SceneObject* coin = object("Coin");
  int done = 0;
  TweenHandle h = Tweens::move(coin, {10, 0, 0}, 1.0f).onComplete([&] { ++done; });
  frames(10);
  h.kill();
  const glm::vec3 stopped = coin->position();
  frames(70);
  EXPECT_EQ(coin->position(), stopped);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(h.isActive());

  TweenHandle k = Tweens::move(coin, {-4, 0, 0}, 1.0f).onComplete([&] { ++done; });
  // Completing puts the coin on its target and runs the callback inside kill(), with no frame in
  // between. Nothing is left on the coin afterwards, so the next kill counts 0.
  k.kill(true);
  EXPECT_EQ(coin->position(), glm::vec3(-4, 0, 0));
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Tweens::kill(coin), 0);
}

TEST_F(TweenTest, ATweenOfADestroyedObjectIsDroppedWithoutItsCallback) {
  int done = 0;
  TweenHandle h = Tweens::scale(object("Coin"), {2, 2, 2}, 0.5f).onComplete([&] { ++done; });
  Scene::destroy(object("Coin"));
  // Twice the tween's length, so a callback that was merely late would have shown up.
  frames(60);
  EXPECT_EQ(done, 0);
  EXPECT_FALSE(h.isActive());
}

TEST_F(TweenTest, AlphaTweensPlayForwardInReverseAndFromTheirStart) {
  SceneObject* glow = object("Glow");
  Widget* widget = glow->getComponent<Widget>();
  TweenAnimation* fadeIn = TweenAnimation::on(glow, 0);
  TweenAnimation* fadeOut = TweenAnimation::on(glow, 1);
  ASSERT_NE(fadeIn, nullptr);
  ASSERT_NE(fadeOut, nullptr);
  EXPECT_EQ(TweenAnimation::on(glow, 2), nullptr);

  fadeIn->resetToBeginning();
  fadeIn->playForward();
  frames(15);
  EXPECT_NEAR(widget->alpha, 0.5f, 0.05f);
  frames(20);
  EXPECT_FLOAT_EQ(widget->alpha, 1.0f);
  EXPECT_FALSE(fadeIn->isPlaying());

  fadeIn->playReverse();
  frames(35);
  EXPECT_FLOAT_EQ(widget->alpha, 0.0f);

  // restart() begins at the tween's own start value 1 although the widget stands at 0, then fades
  // out again. The fade-in has no binding, so the single ping can only come from this finish.
  fadeOut->restart();
  frames(35);
  EXPECT_FLOAT_EQ(widget->alpha, 0.0f);
  EXPECT_EQ(std::count(Probe::log().begin(), Probe::log().end(), "receiver.ping"), 1)
      << "its finish runs the scene's binding";
}

TEST_F(TweenTest, ATweenBehaviourWaitsWhileItsObjectIsOff) {
  SceneObject* glow = object("Glow");
  Widget* widget = glow->getComponent<Widget>();
  TweenAnimation::on(glow, 0)->restart();
  frames(10);
  const float reached = widget->alpha;
  glow->setActive(false);
  // Longer than the whole half-second tween, so any progress while off would show. Only 10 of its
  // 30 frames are used, and the 40 after switching on cover the other 20.
  frames(60);
  EXPECT_FLOAT_EQ(widget->alpha, reached);
  glow->setActive(true);
  frames(40);
  EXPECT_FLOAT_EQ(widget->alpha, 1.0f);
}

TEST_F(TweenTest, RestartByIdPlaysTheNamedTweenFromItsStart) {
  SceneObject* weapon = object("Weapon");
  EXPECT_EQ(Tweens::restartById(weapon, "WEAPONPUNCH"), 1);
  frames(4);
  EXPECT_GT(weapon->localScale().x, 1.1f) << "the punch swells the weapon";
  EXPECT_EQ(weapon->localPosition(), glm::vec3(0)) << "the other tween was left alone";
  // The punch lasts 0.25 s, or 15 frames, and 18 have run, so the scale must be back at 1.
  frames(14);
  EXPECT_NEAR(weapon->localScale().x, 1.0f, 1e-5f);

  frames(2);
  EXPECT_EQ(Tweens::restartById(weapon, "WEAPONPUNCH"), 1);
  frames(1);
  EXPECT_NE(weapon->localScale().x, 1.0f) << "a finished tween restarts";
  EXPECT_EQ(Tweens::restartById(weapon, "NOSUCH"), 0);
}

TEST_F(TweenTest, LoopsKeepGoingAndCopiesTweenOnTheirOwn) {
  SceneObject* spinner = object("Spinner");
  frames(15);
  const glm::vec3 quarter = spinner->localEulerAngles();
  // 15 frames are a quarter of the one-second turn: -90 degrees, read back as 270.
  EXPECT_NEAR(quarter.z, 270.0f, 2.0f);

  SceneObject* weapon = object("Weapon");
  TweenAnimation::on(weapon, 0)->playForward();
  frames(61);
  EXPECT_NEAR(weapon->localPosition().y, 1.0f, 0.05f);
  // The way out ended after about 60 frames, so 30 more bring the weapon half way back.
  frames(30);
  EXPECT_NEAR(weapon->localPosition().y, 0.5f, 0.05f) << "ping-pong comes back";

  SceneObject* copy = Scene::instantiate(weapon);
  // The copy is made while the original is half way back, so the reset is what puts it at the
  // tween's start. It must then stay there while the original plays on.
  TweenAnimation::on(copy, 0)->resetToBeginning();
  EXPECT_EQ(copy->localPosition(), glm::vec3(0));
  frames(10);
  EXPECT_EQ(copy->localPosition(), glm::vec3(0)) << "the copy's tween is its own and not playing";
  EXPECT_TRUE(TweenAnimation::on(weapon, 0)->isPlaying());
}
