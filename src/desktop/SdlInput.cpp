/*
 * Translates SDL events into the game's mouse, touch, back key and text input. setPlace() supplies
 * the window geometry that toScreen() uses, so it must follow every change of window size.
 * handle() takes one event at a time and returns true only for quit. Fingers, and the left mouse
 * button when it acts as one, pass through touch(), which gives them slots. beginFrame() belongs
 * before a frame's events, since it delivers releases held back from the frame before.
 */
#include "desktop/SdlInput.h"

#include <algorithm>
#include <climits>

#include <SDL.h>
#include <glm/common.hpp>

#include "platform/Input.h"

namespace {
constexpr long long kMouseFinger = -1;
}

void SdlInput::setPlace(glm::ivec2 windowPoints, glm::ivec2 drawablePixels, const glm::ivec4& place) {
  // Sizes are kept at 1 or more because toScreen() divides by the window size.
  mvec_Window = glm::max(windowPoints, glm::ivec2(1));
  mvec_Drawable = glm::max(drawablePixels, glm::ivec2(1));
  mvec_Place = place;
}

// Scales points to pixels, then measures from the bottom left of the game's rectangle, as SDL
// counts y downwards. With a 400 by 300 window, 800 by 600 pixels and a place at (231, 0), point
// (200, 100) becomes pixel (400, 200) and then (169, 400).
glm::vec2 SdlInput::toScreen(glm::vec2 windowPoint) const {
  const glm::vec2 scale = glm::vec2(mvec_Drawable) / glm::vec2(mvec_Window);
  const glm::vec2 pixel = windowPoint * scale;
  return {pixel.x - static_cast<float>(mvec_Place.x),
          static_cast<float>(mvec_Drawable.y) - pixel.y - static_cast<float>(mvec_Place.y)};
}

// Looks for the id first, then for a freed slot marked LLONG_MIN, and only then adds one. If
// fingers 0 and 1 are down and 0 lifts, the next new finger gets 0 again.
int SdlInput::fingerSlot(long long id, bool create) {
  for (std::size_t i = 0; i < mlst_Fingers.size(); ++i) {
    if (mlst_Fingers[i].id == id) {
      return static_cast<int>(i);
    }
  }
  if (!create) {
    return -1;
  }
  // Finger numbers are small and reused, as on a phone.
  for (std::size_t i = 0; i < mlst_Fingers.size(); ++i) {
    if (mlst_Fingers[i].id == LLONG_MIN) {
      mlst_Fingers[i] = {id, false};
      return static_cast<int>(i);
    }
  }
  mlst_Fingers.push_back({id, false});
  return static_cast<int>(mlst_Fingers.size() - 1);
}

void SdlInput::touch(long long id, int phase, glm::vec2 screen) {
  const auto p = static_cast<TouchPhase>(phase);
  // Only a beginning touch may take a slot, so a move or an end from an unknown finger is dropped.
  const int slot = fingerSlot(id, p == TouchPhase::Began);
  if (slot < 0) {
    return;
  }
  Finger& f = mlst_Fingers[static_cast<std::size_t>(slot)];
  if (p == TouchPhase::Began) {
    f.beganThisFrame = true;
    InputFeed::touch(slot, TouchPhase::Began, screen);
    return;
  }
  if (p == TouchPhase::Ended) {
    // A tap that starts and ends between two frames would never be seen as held, so its release
    // waits for the next beginFrame().
    if (f.beganThisFrame) {
      mlst_Late.push_back({slot, screen});
    } else {
      InputFeed::touch(slot, TouchPhase::Ended, screen);
    }
    f.id = LLONG_MIN;
    return;
  }
  InputFeed::touch(slot, TouchPhase::Moved, screen);
}

void SdlInput::beginFrame() {
  // Late releases go out before the flags are cleared and before new events arrive, so they keep
  // their place in the order.
  for (const Release& r : mlst_Late) {
    InputFeed::touch(r.finger, TouchPhase::Ended, r.screen);
  }
  mlst_Late.clear();
  for (Finger& f : mlst_Fingers) {
    f.beganThisFrame = false;
  }
}

bool SdlInput::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touch screens also send mouse events; their touches arrive on their own.
      if (e.button.which == SDL_TOUCH_MOUSEID) {
        break;
      }
      const glm::vec2 at = toScreen({static_cast<float>(e.button.x), static_cast<float>(e.button.y)});
      const bool down = e.type == SDL_MOUSEBUTTONDOWN;
      // Left is 0, right is 1, and the middle and any extra buttons share 2.
      const int button = e.button.button == SDL_BUTTON_LEFT ? 0 : e.button.button == SDL_BUTTON_RIGHT ? 1 : 2;
      InputFeed::mouseButton(button, down, at);
      // The comparison drops a press or release that changes nothing, so the mouse finger never
      // begins twice or ends without having begun.
      if (button == 0 && mbln_MouseAsTouch && down != mbln_MouseDown) {
        mbln_MouseDown = down;
        touch(kMouseFinger, static_cast<int>(down ? TouchPhase::Began : TouchPhase::Ended), at);
      }
      break;
    }
    case SDL_MOUSEMOTION: {
      if (e.motion.which == SDL_TOUCH_MOUSEID) {
        break;
      }
      const glm::vec2 at = toScreen({static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)});
      InputFeed::mouseMove(at);
      // A mouse that merely hovers is no touch; the finger moves only while the button is held.
      if (mbln_MouseDown) {
        touch(kMouseFinger, static_cast<int>(TouchPhase::Moved), at);
      }
      break;
    }
    case SDL_MOUSEWHEEL:
      if (e.wheel.which != SDL_TOUCH_MOUSEID) {
        // With flipped scrolling SDL reports the opposite sign, so it is turned back here.
        const float flipped = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        InputFeed::mouseWheel(static_cast<float>(e.wheel.y) * flipped);
      }
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions come as fractions of the window.
      const glm::vec2 at = toScreen(glm::vec2(e.tfinger.x, e.tfinger.y) * glm::vec2(mvec_Window));
      const TouchPhase phase = e.type == SDL_FINGERDOWN   ? TouchPhase::Began
                               : e.type == SDL_FINGERUP   ? TouchPhase::Ended
                                                          : TouchPhase::Moved;
      touch(static_cast<long long>(e.tfinger.fingerId), static_cast<int>(phase), at);
      break;
    }
    case SDL_KEYDOWN:
      // Key repeats are left out for the back key, so holding it counts as one press. Backspace
      // and return have no such test, so holding them keeps sending.
      if ((e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) && e.key.repeat == 0) {
        InputFeed::backKey(true);
      } else if (e.key.keysym.sym == SDLK_BACKSPACE) {
        // SDL sends no text event for backspace or return, so they join the text stream as control
        // characters.
        InputFeed::text("\b");
      } else if (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER) {
        InputFeed::text("\n");
      }
      break;
    case SDL_KEYUP:
      if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) {
        InputFeed::backKey(false);
      }
      break;
    case SDL_TEXTINPUT:
      InputFeed::text(e.text.text);
      break;
    default:
      break;
  }
  return false;
}
