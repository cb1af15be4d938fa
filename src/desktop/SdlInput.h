#pragma once
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

union SDL_Event;

// Turns SDL events into the engine's input: the left mouse button as one touch (down,
// move, up) and as the mouse, SDL touch events as touches, Escape and the Android back
// key as the back key, typed text for input fields. Positions go into the game's
// screen, which sits at `place` (x, y, w, h from the bottom left) in the window.
class SdlInput {
 public:
  // With `mouseAsTouch` off the mouse reaches the game only as the mouse (the macOS
  // development editor reads the mouse itself and would count each click twice).
  explicit SdlInput(bool mouseAsTouch) : mbln_MouseAsTouch(mouseAsTouch) {}

  void setPlace(glm::ivec2 windowPoints, glm::ivec2 drawablePixels, const glm::ivec4& place);
  // Call once a frame before reading events: releases held over from the last frame.
  void beginFrame();
  // True when the event was the window being closed.
  bool handle(const SDL_Event& event);
  glm::vec2 toScreen(glm::vec2 windowPoint) const;

 private:
  struct Finger {
    long long id;
    bool beganThisFrame;
  };
  int fingerSlot(long long id, bool create);
  void touch(long long id, int phase, glm::vec2 screen);

  bool mbln_MouseAsTouch;
  bool mbln_MouseDown = false;
  glm::ivec2 mvec_Window{1};
  glm::ivec2 mvec_Drawable{1};
  glm::ivec4 mvec_Place{0, 0, 1, 1};
  std::vector<Finger> mlst_Fingers;
  // Releases that came in the same frame as their press: they wait one frame, so the
  // game sees the press first (a quick click is still a tap).
  struct Release {
    int finger;
    glm::vec2 screen;
  };
  std::vector<Release> mlst_Late;
};
