#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>
#include <epoxy/gl.h>

#include "platform/Capture.h"

// The picture a frame is drawn into (colour and depth), at the game's screen size. The
// window shows it scaled into place; screen copies read it back.
class FrameTarget {
 public:
  FrameTarget() = default;
  ~FrameTarget();
  FrameTarget(const FrameTarget&) = delete;
  FrameTarget& operator=(const FrameTarget&) = delete;

  // Makes it `size` (rebuilding only when the size changed) and draws into it.
  void bind(glm::ivec2 size);
  glm::ivec2 size() const { return mvec_Size; }
  // The pixels of `area` (bottom-left origin, already on the picture), rows top down.
  Picture read(const PixelRect& area) const;
  // Copies the picture into the window's rectangle (x, y, w, h from the bottom left)
  // after darkening the rest of the window.
  void showIn(glm::ivec2 windowSize, const glm::ivec4& place) const;

 private:
  void release();
  GLuint mn_Framebuffer = 0;
  GLuint mn_Colour = 0;
  GLuint mn_Depth = 0;
  glm::ivec2 mvec_Size{0};
};
