// SDL's events reach the game as touches, the mouse, the back key and typed text.
#include <gtest/gtest.h>

#include <SDL.h>

#include "desktop/ScreenFit.h"
#include "desktop/SdlInput.h"
#include "platform/Input.h"
#include "support/EngineFixture.h"

namespace {
// Builds SDL events by hand, passes them through SdlInput and checks what the game then reads from
// Input. A frame starts with beginFrame(), which lets go of a release held back from the frame
// before, then handles its events, and only then runs the engine, so the checks see the state of
// that one frame. The portrait rectangles that place the game in a window are also checked on
// their own, without an engine.
SDL_Event mouseButton(bool down, int x, int y) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event mouseMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL gives finger positions as fractions of the window, not as points: 0.25 across a 360 wide
// window is 90.
SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
SDL_Event key(SDL_Keycode code) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.keysym.sym = code;
  return e;
}

class SdlInputTest : public EngineTest {
 protected:
  // A 360x640 window showing the whole 360x640 game screen.
  void SetUp() override {
    EngineTest::SetUp();
    // The sizes are the window in points and in pixels, then the game's place in those pixels as
    // x, y, width and height. With all three alike, a point only has its y turned over.
    input.setPlace({360, 640}, {360, 640}, {0, 0, 360, 640});
  }
  // One frame of the desktop loop: held releases first, then this frame's events.
  void frame(std::initializer_list<SDL_Event> events) {
    input.beginFrame();
    for (const SDL_Event& e : events) {
      input.handle(e);
    }
    frames(1);
  }
  SdlInput input{true};
};

TEST_F(SdlInputTest, AClickInOneFrameIsATapSeenOverTwoFrames) {
  // Window points run from the top; the game's screen from the bottom.
  frame({mouseButton(true, 100, 40), mouseButton(false, 100, 40)});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::getTouch(0).fingerId, 0);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(100, 600));
  EXPECT_TRUE(Input::getMouseButtonDown(0));
  // No new event is needed: the release held back from the first frame arrives through
  // beginFrame().
  frame({});
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  frame({});
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(SdlInputTest, ADragMovesTheTouchAndOnlyTheHeldMouseMovesIt) {
  frame({mouseMotion(10, 10)});
  EXPECT_EQ(Input::touchCount(), 0) << "a mouse that is not held is no finger";
  EXPECT_EQ(Input::mousePosition(), glm::vec2(10, 630));
  frame({mouseButton(true, 50, 100)});
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Began);
  frame({mouseMotion(60, 90), mouseMotion(70, 80)});
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Moved);
  // Both motions of the frame add up. From (50, 100) to (70, 80) in the window is (50, 540) to
  // (70, 560) on the screen, so moving up gives a positive y.
  EXPECT_EQ(Input::getTouch(0).deltaPosition, glm::vec2(20, 20));
  EXPECT_TRUE(Input::getMouseButton(0));
  frame({mouseButton(false, 70, 80)});
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  EXPECT_TRUE(Input::getMouseButtonUp(0));
}

TEST_F(SdlInputTest, FingersAreTouchesOfTheirOwn) {
  frame({finger(SDL_FINGERDOWN, 77, 0.25f, 0.5f), finger(SDL_FINGERDOWN, 91, 0.75f, 0.25f)});
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::getTouch(0).position, glm::vec2(90, 320));
  // A quarter down from the top is 160 of 640, which is 480 from the bottom.
  EXPECT_EQ(Input::getTouch(1).position, glm::vec2(270, 480));
  EXPECT_NE(Input::getTouch(0).fingerId, Input::getTouch(1).fingerId);
  frame({finger(SDL_FINGERUP, 77, 0.25f, 0.5f)});
  EXPECT_EQ(Input::getTouch(0).phase, TouchPhase::Ended);
  // The second finger had no event in this frame, yet it stays in the list as a resting touch.
  EXPECT_EQ(Input::getTouch(1).phase, TouchPhase::Stationary);
}

TEST_F(SdlInputTest, BackKeyAndTypedText) {
  struct Case {
    SDL_Event event;
    bool back;
    std::string typed;
  };
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  std::snprintf(text.text.text, sizeof text.text.text, "%s", "가a");
  // Escape and the back key type nothing, while backspace and return arrive as control characters.
  // A space key press alone types nothing, since printable text comes from SDL_TEXTINPUT. Running
  // the cases in a row also shows that neither the back key nor the text lingers into the next
  // frame.
  const Case cases[] = {{key(SDLK_ESCAPE), true, ""},
                        {key(SDLK_AC_BACK), true, ""},
                        {key(SDLK_BACKSPACE), false, "\b"},
                        {key(SDLK_RETURN), false, "\n"},
                        {text, false, "가a"},
                        {key(SDLK_SPACE), false, ""}};
  for (const Case& c : cases) {
    frame({c.event});
    EXPECT_EQ(Input::backKeyDown(), c.back) << c.event.key.keysym.sym;
    EXPECT_EQ(Input::inputString(), c.typed);
  }
}

TEST_F(SdlInputTest, PointsMapIntoTheLetterboxedScreen) {
  // A wide 1000x800 window with twice as many pixels as points: the 9:16 screen sits in
  // the middle of the 2000x1600 pixels.
  const glm::ivec4 place = ScreenFit::portrait({2000, 1600});
  EXPECT_EQ(place, glm::ivec4(550, 0, 900, 1600));
  input.setPlace({1000, 800}, {2000, 1600}, place);
  EXPECT_EQ(input.toScreen({275, 800}), glm::vec2(0, 0));
  // Twice the point is pixel (1000, 800); less the 550 pixel left margin, x is 450, and y is 1600
  // - 800 = 800.
  EXPECT_EQ(input.toScreen({500, 400}), glm::vec2(450, 800));
  EXPECT_EQ(input.toScreen({725, 0}), glm::vec2(900, 1600));
}

TEST(ScreenFitTest, PortraitRectangles) {
  struct Case {
    glm::ivec2 window;
    glm::ivec4 place;
  };
  // A window too wide or too tall is cut to 9:16 and centred: 1080x960 keeps 540 across and leaves
  // 270 on either side. An empty window still gives a 1x1 place, never a zero size.
  const Case cases[] = {{{540, 960}, {0, 0, 540, 960}},
                        {{541, 960}, {0, 0, 541, 960}},  // a pixel off keeps the whole window
                        {{1080, 960}, {270, 0, 540, 960}},
                        {{540, 1200}, {0, 120, 540, 960}},
                        {{0, 0}, {0, 0, 1, 1}}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScreenFit::portrait(c.window), c.place) << c.window.x << "x" << c.window.y;
  }
  EXPECT_EQ(ScreenFit::defaultWindow({1920, 1040}), glm::ivec2(526, 936));
  EXPECT_EQ(ScreenFit::defaultWindow({0, 0}), glm::ivec2(540, 960));
}

TEST_F(SdlInputTest, TheMacEditorGetsTheMouseOnly) {
  // The fixture's own input is built with true and turns clicks into touches; this one, built with
  // false, must leave the touch list empty and still report the button.
  SdlInput mouseOnly(false);
  mouseOnly.setPlace({360, 640}, {360, 640}, {0, 0, 360, 640});
  mouseOnly.beginFrame();
  mouseOnly.handle(mouseButton(true, 10, 10));
  frames(1);
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_TRUE(Input::getMouseButtonDown(0));
}
}  // namespace
