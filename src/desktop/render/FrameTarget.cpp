/*
 * Draws a frame offscreen, then copies it to the window or back into memory. bind comes first: it
 * builds the framebuffer when needed and points drawing at it, and read and showIn then take their
 * pixels from it. showIn leaves the window as the drawing target, so bind has to be called again
 * before the next frame.
 */
#include "desktop/render/FrameTarget.h"

#include <cstring>

#include <spdlog/spdlog.h>

FrameTarget::~FrameTarget() { release(); }

// Zeroing the names and the size makes a second call harmless and forces the next bind to build
// anew.
void FrameTarget::release() {
  if (mn_Framebuffer != 0) {
    glDeleteFramebuffers(1, &mn_Framebuffer);
    glDeleteRenderbuffers(1, &mn_Colour);
    glDeleteRenderbuffers(1, &mn_Depth);
  }
  mn_Framebuffer = mn_Colour = mn_Depth = 0;
  mvec_Size = glm::ivec2(0);
}

// mvec_Size records what the buffers were built for, so a call with the same size only binds and
// sets the viewport.
void FrameTarget::bind(glm::ivec2 size) {
  if (size != mvec_Size || mn_Framebuffer == 0) {
    release();
    mvec_Size = size;
    glGenFramebuffers(1, &mn_Framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, mn_Framebuffer);
    glGenRenderbuffers(1, &mn_Colour);
    glBindRenderbuffer(GL_RENDERBUFFER, mn_Colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, mn_Colour);
    glGenRenderbuffers(1, &mn_Depth);
    glBindRenderbuffer(GL_RENDERBUFFER, mn_Depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, mn_Depth);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      spdlog::error("the frame picture of {}x{} cannot be drawn into", size.x, size.y);
    }
  }
  glBindFramebuffer(GL_FRAMEBUFFER, mn_Framebuffer);
  glViewport(0, 0, size.x, size.y);
}

Picture FrameTarget::read(const PixelRect& area) const {
  Picture picture;
  if (mn_Framebuffer == 0 || area.width <= 0 || area.height <= 0) {
    return picture;
  }
  picture.width = area.width;
  picture.height = area.height;
  const std::size_t row = static_cast<std::size_t>(area.width) * 4;
  std::vector<std::uint8_t> bottomUp(row * static_cast<std::size_t>(area.height));
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mn_Framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(area.x, area.y, area.width, area.height, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
  picture.rgba.resize(bottomUp.size());
  // OpenGL hands back the bottom row first, so the rows are turned over: with a height of 3,
  // picture row 0 comes from row 2.
  for (int y = 0; y < area.height; ++y) {
    std::memcpy(picture.rgba.data() + static_cast<std::size_t>(y) * row,
                bottomUp.data() + static_cast<std::size_t>(area.height - 1 - y) * row, row);
  }
  return picture;
}

void FrameTarget::showIn(glm::ivec2 windowSize, const glm::ivec4& place) const {
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glViewport(0, 0, windowSize.x, windowSize.y);
  // A scissor box left on from drawing would clip both the clear and the blit.
  glDisable(GL_SCISSOR_TEST);
  glClearColor(0.05f, 0.05f, 0.07f, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, mn_Framebuffer);
  // The blit takes opposite corners, not a size: a place of (100, 0, 540, 960) ends at (640, 960).
  glBlitFramebuffer(0, 0, mvec_Size.x, mvec_Size.y, place.x, place.y, place.x + place.z, place.y + place.w,
                    GL_COLOR_BUFFER_BIT, GL_LINEAR);
}
