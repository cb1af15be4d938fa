/*
 * Collects input events as they are fed and turns them into one steady picture per frame.
 * InputFeed appends to `pending`, or to `deferred` for what must come a frame later; beginFrame
 * applies the pending events in order, and the Input functions read the result. Nothing fed during
 * a frame shows in touches, buttons or keys until the next beginFrame, so all game code in a frame
 * sees the same input. The screen size skips the queue and changes at once.
 */
#include "engine/InputState.h"

#include <algorithm>

#include "engine/EngineImpl.h"

// Clears what lasts a single frame before applying new events. mouseHeld, mousePosition and the
// remaining touches carry over, since they describe a state and not a change.
void InputState::beginFrame() {
  // Touches that ended last frame are gone; the rest stand still unless moved.
  std::erase_if(touches, [](const Touch& t) {
    return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled;
  });
  for (Touch& t : touches) {
    t.phase = TouchPhase::Stationary;
    t.deltaPosition = glm::vec2(0.0f);
  }
  std::fill(std::begin(mouseDown), std::end(mouseDown), false);
  std::fill(std::begin(mouseUp), std::end(mouseUp), false);
  mouseWheel = 0.0f;
  backKeyDown = false;
  backKeyUp = false;
  typed.clear();

  std::vector<Event> events;
  // After the two swaps the deferred events are the new `pending`, ahead of whatever is fed next,
  // and `deferred` is empty. They are therefore applied by the next beginFrame, not this one.
  events.swap(pending);
  pending.swap(deferred);

  for (const Event& e : events) {
    switch (e.kind) {
      case Event::Kind::Touch: {
        auto it = std::find_if(touches.begin(), touches.end(),
                               [&](const Touch& t) { return t.fingerId == e.id; });
        if (it == touches.end()) {
          touches.push_back(Touch{e.id, e.position, glm::vec2(0.0f), e.phase});
        } else {
          // Moves within a frame add up: from x = 10, events at 14 and 20 give 4 + 6 = 10.
          it->deltaPosition += e.position - it->position;
          it->position = e.position;
          // A touch that began this frame keeps Began until the frame has seen it.
          if (!(it->phase == TouchPhase::Began && e.phase == TouchPhase::Moved)) {
            it->phase = e.phase;
          }
        }
        break;
      }
      case Event::Kind::MouseButton:
        // Other buttons have no slot in the three-element arrays, but their event still moves the
        // pointer below.
        if (e.id >= 0 && e.id < 3) {
          if (e.down) {
            mouseDown[e.id] = true;
          } else {
            mouseUp[e.id] = true;
          }
          // A press and release in the same frame leave mouseDown and mouseUp both true and
          // mouseHeld false.
          mouseHeld[e.id] = e.down;
        }
        mousePosition = e.position;
        break;
      case Event::Kind::MouseMove:
        mousePosition = e.position;
        break;
      case Event::Kind::MouseWheel:
        mouseWheel += e.position.y;
        // The feed carries the wheel's notches in position.y; several events in a frame sum.
        break;
      case Event::Kind::BackKey:
        (e.down ? backKeyDown : backKeyUp) = true;
        break;
      case Event::Kind::Text:
        typed += e.text;
        break;
    }
  }
}

namespace {
InputState& state() { return EngineLifecycle::impl().input; }
}  // namespace

namespace Input {
int touchCount() { return static_cast<int>(state().touches.size()); }
// An index out of range gives a default Touch.
Touch getTouch(int index) {
  const auto& touches = state().touches;
  if (index < 0 || index >= static_cast<int>(touches.size())) {
    return Touch{};
  }
  return touches[static_cast<size_t>(index)];
}
bool getMouseButtonDown(int button) { return button >= 0 && button < 3 && state().mouseDown[button]; }
bool getMouseButton(int button) { return button >= 0 && button < 3 && state().mouseHeld[button]; }
bool getMouseButtonUp(int button) { return button >= 0 && button < 3 && state().mouseUp[button]; }
glm::vec2 mousePosition() { return state().mousePosition; }
float mouseWheel() { return state().mouseWheel; }
bool backKeyDown() { return state().backKeyDown; }
bool backKeyUp() { return state().backKeyUp; }
std::string inputString() { return state().typed; }
}  // namespace Input

namespace Screen {
int width() { return state().screenWidth; }
int height() { return state().screenHeight; }
}  // namespace Screen

namespace InputFeed {
using Kind = InputState::Event::Kind;
void setScreenSize(int width, int height) {
  state().screenWidth = width;
  state().screenHeight = height;
}
void touch(int fingerId, TouchPhase phase, glm::vec2 position) {
  state().pending.push_back({Kind::Touch, fingerId, false, phase, position, {}});
}
void mouseButton(int button, bool down, glm::vec2 position) {
  state().pending.push_back({Kind::MouseButton, button, down, TouchPhase::Began, position, {}});
}
void mouseMove(glm::vec2 position) {
  state().pending.push_back({Kind::MouseMove, 0, false, TouchPhase::Began, position, {}});
}
void mouseWheel(float notches) {
  state().pending.push_back({Kind::MouseWheel, 0, false, TouchPhase::Began, {0.0f, notches}, {}});
}
void backKey(bool down) { state().pending.push_back({Kind::BackKey, 0, down, TouchPhase::Began, {}, {}}); }
// A full press: the down shows in the next frame and the up in the one after.
void backKey() {
  backKey(true);
  state().deferred.push_back({Kind::BackKey, 0, false, TouchPhase::Began, {}, {}});
}
void text(const std::string& typed) {
  state().pending.push_back({Kind::Text, 0, false, TouchPhase::Began, {}, typed});
}
void tap(glm::vec2 position) {
  // A finger id no real touch uses, so a test tap never merges with a held finger.
  constexpr int kTapFinger = 1000;
  state().pending.push_back({Kind::Touch, kTapFinger, false, TouchPhase::Began, position, {}});
  state().pending.push_back({Kind::MouseButton, 0, true, TouchPhase::Began, position, {}});
  // The release waits a frame, so the game sees Began and mouseDown first, then Ended and mouseUp.
  state().deferred.push_back({Kind::Touch, kTapFinger, false, TouchPhase::Ended, position, {}});
  state().deferred.push_back({Kind::MouseButton, 0, false, TouchPhase::Began, position, {}});
}
}  // namespace InputFeed
