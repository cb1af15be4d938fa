#pragma once
#include <string>
#include <vector>

#include "platform/Input.h"

// The frame's input, built from events fed since the last frame.
struct InputState {
  struct Event {
    enum class Kind { Touch, MouseButton, MouseMove, MouseWheel, BackKey, Text } kind;
    int id = 0;
    bool down = false;
    TouchPhase phase = TouchPhase::Began;
    glm::vec2 position{0.0f};
    std::string text;
  };

  int screenWidth = 720;
  int screenHeight = 1280;

  // Events for the coming frame and for the one after it (the release of a tap).
  std::vector<Event> pending;
  std::vector<Event> deferred;

  std::vector<Touch> touches;
  bool mouseHeld[3] = {false, false, false};
  bool mouseDown[3] = {false, false, false};
  bool mouseUp[3] = {false, false, false};
  glm::vec2 mousePosition{0.0f};
  float mouseWheel = 0.0f;
  bool backKeyDown = false;
  bool backKeyUp = false;
  std::string typed;

  // Turns the fed events into this frame's state.
  void beginFrame();
};
