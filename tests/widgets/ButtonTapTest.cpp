/*
 * Feeds touches, mouse clicks and typed text into a small scene written as JSON, and checks how
 * buttons, an input field and a scroll list answer. SetUp() loads the scene afresh for each test.
 * A test queues input through InputFeed, runs frames so the engine handles it, then looks at the
 * widget or at the Probe log, where the buttons' click methods leave their entries. At least one
 * frame has to pass between an input and the check of its effect.
 */
#include <gtest/gtest.h>

#include "platform/Input.h"
#include "platform/Widgets.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
// A UI camera over a 720x1280 screen: world (x, y) on the UI shows at screen
// (360 + x, 640 + y).
class ButtonTapTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is reached by a static call and does not belong to the fixture, so it is emptied
    // here for pings() to start from zero.
    Probe::log().clear();
    // The orthographic size is half the view's height, so 1280 units cover 1280 pixels and one
    // unit is one pixel. The camera looks from z -10, which puts btnFront at z -2 nearer than
    // btnBack at 0. The list's window is 200 high around y -300, so it spans -400 to -200. Row0
    // fills -350 to -250 of it, and Row3 starts at world y -600, outside. "Play field" names no
    // layer, so the camera's "UI" mask leaves it out.
    assets.write("scenes/Taps.json", R"({"objects": [
      {"name": "UI Camera", "position": [0, 0, -10], "behaviours": [
        {"type": "Camera", "orthographic": true, "orthographicSize": 640, "cullingMask": ["UI"],
         "nearClipPlane": 0.1, "farClipPlane": 200},
        {"type": "UICamera"}]},
      {"name": "Counter", "behaviours": [{"type": "Probe", "tag": "counter"}]},
      {"name": "UI Root", "layer": "UI", "children": [
        {"name": "btnGo", "layer": "UI", "position": [100, 200, 0], "behaviours": [
          {"type": "Sprite", "size": [200, 100], "picture": "UI/ButtonGreen.png"},
          {"type": "BoxCollider", "size": [200, 100, 1]},
          {"type": "Button", "clickTargets": ["Counter"], "clickMethods": ["cmd_Ping"],
           "pressedPicture": "UI/ButtonGreenPressed.png", "disabledPicture": "UI/ButtonDisabled.png"}]},
        {"name": "Coupon", "layer": "UI", "position": [0, 500, 0], "behaviours": [
          {"type": "BoxCollider", "size": [300, 60, 1]}, {"type": "InputField"}]},
        {"name": "btnFront", "layer": "UI", "position": [-200, 0, -2], "behaviours": [
          {"type": "BoxCollider", "size": [100, 100, 1]},
          {"type": "Button", "clickTargets": ["Counter"], "clickMethods": ["cmd_Text"]}]},
        {"name": "btnBack", "layer": "UI", "position": [-200, 0, 0], "behaviours": [
          {"type": "BoxCollider", "size": [100, 100, 1]},
          {"type": "Button", "clickTargets": ["Counter"], "clickMethods": ["cmd_Ping"]}]},
        {"name": "Scroll View", "layer": "UI", "position": [0, -300, 0], "behaviours": [
          {"type": "ScrollPanel", "clipRect": [0, 0, 400, 200]}], "children": [
          {"name": "Row0", "layer": "UI", "behaviours": [
            {"type": "BoxCollider", "size": [400, 100, 1]},
            {"type": "Button", "clickTargets": ["Counter"], "clickMethods": ["cmd_Ping"]}]},
          {"name": "Row3", "layer": "UI", "position": [0, -300, 0], "behaviours": [
            {"type": "BoxCollider", "size": [400, 100, 1]},
            {"type": "Button", "clickTargets": ["Counter"], "clickMethods": ["cmd_Ping"]}]}
        ]}
      ]},
      {"name": "Play field", "position": [300, -500, 0], "behaviours": [{"type": "BoxCollider", "size": [100, 100, 1]},
        {"type": "Button", "clickTargets": ["Counter"], "clickMethods": ["cmd_Ping"]}]}
    ]})");
    ASSERT_TRUE(engine->loadScene("Taps"));
    frames(1);
  }
  static glm::vec2 screen(float x, float y) { return {360.0f + x, 640.0f + y}; }
  void tap(glm::vec2 at) {
    InputFeed::tap(at);
    frames(3);
  }
  // Counts over the whole log since SetUp(), so the numbers a test expects add up from tap to tap.
  size_t pings() const { return std::count(Probe::log().begin(), Probe::log().end(), "counter.ping"); }
};
}  // namespace

// The collider is 200 by 100 around (100, 200), so it covers x 0 to 200 and y 150 to 250. The
// misses land at x 220 and at y 140; the last tap lands at (195, 245), 5 units inside both edges.
TEST_F(ButtonTapTest, ATapOnTheButtonsColliderRunsItsHandlerAndOneBesideItDoesNot) {
  int handled = 0;
  Scene::find("UI Root/btnGo")->getComponent<Button>()->addOnClick([&] { ++handled; });
  tap(screen(100, 200));
  EXPECT_EQ(pings(), 1u);
  EXPECT_EQ(handled, 1) << "the game's handler runs after the scene file's";
  tap(screen(100 + 120, 200));
  tap(screen(100, 200 - 60));
  EXPECT_EQ(pings(), 1u);
  EXPECT_EQ(handled, 1);
  tap(screen(100 + 95, 200 + 45));
  EXPECT_EQ(pings(), 2u) << "just inside the corner";
}

TEST_F(ButtonTapTest, DisabledHiddenOrUndrawnButtonsIgnoreTaps) {
  SceneObject* go = Scene::find("UI Root/btnGo");
  go->getComponent<Button>()->isEnabled = false;
  tap(screen(100, 200));
  // Enabled again before it is hidden, so that the next tap meets a button that is hidden but not
  // disabled.
  go->getComponent<Button>()->isEnabled = true;
  go->setActive(false);
  tap(screen(100, 200));
  tap(screen(300, -500));  // not on a layer the UI camera draws
  EXPECT_EQ(pings(), 0u);
  // The closing tap shows that the button still works, so the silence before came from its state
  // and not from a bad position.
  go->setActive(true);
  tap(screen(100, 200));
  EXPECT_EQ(pings(), 1u);
}

// Both buttons have equal colliders at the same x and y and differ only in depth: 8 units from the
// camera against 10. They call different methods, so the log tells which one took the tap.
TEST_F(ButtonTapTest, TheNearestColliderTakesTheTap) {
  tap(screen(-200, 0));
  EXPECT_EQ(std::count(Probe::log().begin(), Probe::log().end(), "counter.text:"), 1);
  EXPECT_EQ(pings(), 0u);
}

TEST_F(ButtonTapTest, AMouseClickCountsOnceAndAReleaseElsewhereCancels) {
  InputFeed::mouseButton(0, true, screen(100, 200));
  frames(1);
  InputFeed::mouseButton(0, false, screen(100, 200));
  frames(1);
  EXPECT_EQ(pings(), 1u);

  // The finger goes down on the button and lifts at (-100, 400), outside its collider, so the
  // count stays at 1 from the mouse click.
  InputFeed::touch(1, TouchPhase::Began, screen(100, 200));
  frames(1);
  InputFeed::touch(1, TouchPhase::Ended, screen(-100, 400));
  frames(2);
  EXPECT_EQ(pings(), 1u);
}

TEST_F(ButtonTapTest, AButtonShowsItsPressedPictureWhileHeldAndItsDisabledOneWhileOff) {
  SceneObject* go = Scene::find("UI Root/btnGo");
  const Sprite* sprite = go->getComponent<Sprite>();
  InputFeed::touch(1, TouchPhase::Began, screen(100, 200));
  frames(1);
  EXPECT_EQ(sprite->shownPicture(), "UI/ButtonGreenPressed.png");
  // Sliding off and letting go elsewhere cancels the press and its picture.
  InputFeed::touch(1, TouchPhase::Ended, screen(-100, 400));
  frames(1);
  EXPECT_EQ(sprite->shownPicture(), "UI/ButtonGreen.png");
  // A touch the system takes away lifts the button too.
  InputFeed::touch(3, TouchPhase::Began, screen(100, 200));
  frames(1);
  // Cancelled at the very point of the press, so the position alone would pass for a click; the
  // count of zero below shows that it is not one.
  InputFeed::touch(3, TouchPhase::Canceled, screen(100, 200));
  frames(1);
  EXPECT_EQ(sprite->shownPicture(), "UI/ButtonGreen.png");
  EXPECT_EQ(pings(), 0u);
  // Switched off before the finger goes down, so the press meets a button that is already
  // disabled.
  go->getComponent<Button>()->isEnabled = false;
  InputFeed::touch(2, TouchPhase::Began, screen(100, 200));
  frames(1);
  EXPECT_EQ(sprite->shownPicture(), "UI/ButtonDisabled.png") << "disabled wins over pressed";
  InputFeed::touch(2, TouchPhase::Ended, screen(100, 200));
  frames(1);
  EXPECT_EQ(pings(), 0u);
}

TEST_F(ButtonTapTest, DraggingAListScrollsItWithoutClickingAndHiddenRowsCannotBePressed) {
  ScrollPanel* panel = Scene::find("UI Root/Scroll View")->getComponent<ScrollPanel>();
  // Row 3 sits 300 below a list that is itself at -300, so its centre is at y -600, while the
  // window ends at -400.
  tap(screen(0, -300 - 300));
  EXPECT_EQ(pings(), 0u) << "row 3 lies outside the list's window";

  InputFeed::touch(1, TouchPhase::Began, screen(0, -300));
  frames(1);
  // Six moves of 50 carry the finger from y -300 to 0, a drag of 300 in all.
  for (int step = 1; step <= 6; ++step) {
    InputFeed::touch(1, TouchPhase::Moved, screen(0, -300 + 50.0f * step));
    frames(1);
  }
  // Held still a moment before it is lifted: the list stays where the finger left it.
  frames(2);
  InputFeed::touch(1, TouchPhase::Ended, screen(0, 0));
  frames(2);
  EXPECT_EQ(pings(), 0u) << "a drag is not a click";
  EXPECT_FALSE(panel->isCoasting());
  EXPECT_NEAR(panel->gameObject()->localPosition().y, -300 + 300, 0.01f);
  // The clip offset runs against the list's own movement: the list is now at y 0 and the offset at
  // -300, so the window keeps its centre at -300 on screen.
  EXPECT_NEAR(panel->clipOffset.y, -300, 0.01f);

  tap(screen(0, -300));
  EXPECT_EQ(pings(), 1u) << "row 3 has scrolled into the window";
}

// A finger in a list's window but between its rows still holds and drags the list: the
// list the scene came with, and a copy made while playing once the first is destroyed.
TEST_F(ButtonTapTest, AFingerBetweenTheRowsDragsTheList) {
  SceneObject* original = Scene::find("UI Root/Scroll View");
  SceneObject* copy = Scene::instantiate(original, original->parent());
  // The copy shares the original's parent and place, so it is hidden to leave a single list under
  // the finger.
  copy->setActive(false);
  frames(1);
  const auto dragFromTheGap = [&](SceneObject* list) {
    const float before = list->localPosition().y;
    // At y -380 the finger is inside the window, which reaches down to -400, but below Row0, which
    // ends at -350.
    InputFeed::touch(1, TouchPhase::Began, screen(0, -380));
    frames(1);
    for (int step = 1; step <= 4; ++step) {
      InputFeed::touch(1, TouchPhase::Moved, screen(0, -380 + 25.0f * step));
      frames(1);
    }
    // The finger rests for two frames before lifting, so the distance measured is the drag's 100
    // units with no coasting added.
    frames(2);
    InputFeed::touch(1, TouchPhase::Ended, screen(0, -280));
    frames(2);
    return list->localPosition().y - before;
  };
  EXPECT_NEAR(dragFromTheGap(original), 100.0f, 0.01f);
  // The original goes before the copy is shown, so the second drag has to work without the first
  // list.
  Scene::destroy(original);
  copy->setActive(true);
  frames(1);
  EXPECT_NEAR(dragFromTheGap(copy), 100.0f, 0.01f);
  Scene::destroy(copy);
  frames(1);
  // With both lists gone, a tap where their window was must find nothing to click.
  tap(screen(0, -380));
  EXPECT_EQ(pings(), 0u);
}

TEST_F(ButtonTapTest, AFlungListCoastsOnSlowingDownUntilAFingerStopsIt) {
  ScrollPanel* panel = Scene::find("UI Root/Scroll View")->getComponent<ScrollPanel>();
  // Four moves of 20 in successive frames, then a release with no resting frame between; that
  // missing rest is what sets this apart from the plain drag and leaves the list moving.
  const auto fling = [&] {
    InputFeed::touch(1, TouchPhase::Began, screen(0, -300));
    frames(1);
    for (int step = 1; step <= 4; ++step) {
      InputFeed::touch(1, TouchPhase::Moved, screen(0, -300 + 20.0f * step));
      frames(1);
    }
    InputFeed::touch(1, TouchPhase::Ended, screen(0, -220));
    frames(1);
  };
  fling();
  ASSERT_TRUE(panel->isCoasting());
  const float released = panel->gameObject()->localPosition().y;
  frames(10);
  const float early = panel->gameObject()->localPosition().y - released;
  EXPECT_GT(early, 20.0f) << "the list goes on the way it was flung";
  frames(10);
  // The distance covered in frames 11 to 20 after the release, set against that of the first ten;
  // equal spans make the two comparable.
  const float later = panel->gameObject()->localPosition().y - released - early;
  EXPECT_LT(later, early) << "and slows down";
  frames(120);
  EXPECT_FALSE(panel->isCoasting()) << "until it comes to rest";

  fling();
  ASSERT_TRUE(panel->isCoasting());
  // The window stays in place on screen while the list scrolls, so y -300 is still on the list
  // after two flings.
  InputFeed::touch(2, TouchPhase::Began, screen(0, -300));
  frames(1);
  EXPECT_FALSE(panel->isCoasting()) << "a finger on the list stops it";
  const float held = panel->gameObject()->localPosition().y;
  frames(5);
  EXPECT_FLOAT_EQ(panel->gameObject()->localPosition().y, held);
  InputFeed::touch(2, TouchPhase::Ended, screen(0, -300));
  frames(2);
}

TEST_F(ButtonTapTest, ATapSelectsAnInputFieldAndATapElsewhereEndsTheTyping) {
  InputField* field = Scene::find("UI Root/Coupon")->getComponent<InputField>();
  tap(screen(0, 500));
  ASSERT_TRUE(field->isSelected());
  InputFeed::text("STOVA");
  frames(1);
  EXPECT_EQ(field->value, "STOVA");
  // One tap does two things: it ends the typing and also clicks btnGo, so leaving a field does not
  // use up the tap. The "X" typed afterwards must not reach the field.
  tap(screen(100, 200));
  EXPECT_FALSE(field->isSelected());
  EXPECT_EQ(pings(), 1u);
  InputFeed::text("X");
  frames(1);
  EXPECT_EQ(field->value, "STOVA");
}
