#pragma once
#include <string>
#include <vector>

#include <glm/vec2.hpp>

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  glm::vec2 position{0.0f};       // screen pixels, origin at the bottom left
  glm::vec2 deltaPosition{0.0f};  // movement since the last frame
  TouchPhase phase = TouchPhase::Began;
};

// What the player did this frame: touches, the mouse, the back key, typed text.
namespace Input {
int touchCount();
Touch getTouch(int index);
bool getMouseButtonDown(int button);
bool getMouseButton(int button);
bool getMouseButtonUp(int button);
glm::vec2 mousePosition();
// Notches the mouse wheel turned this frame, away from the player positive.
float mouseWheel();
// The Android back key or Escape went down this frame.
bool backKeyDown();
// It was let go this frame: the game answers the back key on release.
bool backKeyUp();
// Text typed this frame (for input fields).
std::string inputString();
}  // namespace Input

namespace Screen {
int width();
int height();
}  // namespace Screen

// Fed from outside: by SDL2 on the desktop and by the test harness.
namespace InputFeed {
void setScreenSize(int width, int height);
// One touch event; a Began/Moved/Ended sequence with the same finger is one touch.
void touch(int fingerId, TouchPhase phase, glm::vec2 position);
void mouseButton(int button, bool down, glm::vec2 position);
void mouseMove(glm::vec2 position);
void mouseWheel(float notches);
// The back key going down or up (the desktop's Escape).
void backKey(bool down);
// A whole press of the back key: down now, up the frame after.
void backKey();
void text(const std::string& typed);
// A complete tap (press and release) at a screen point, spread over two frames.
void tap(glm::vec2 position);
}  // namespace InputFeed
