#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// An RGBA picture, 8 bits per channel, rows from the top down.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
};

// A rectangle of screen pixels from the bottom left.
struct PixelRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

namespace ScreenCapture {
// Copies the rectangle of the screen once this frame has been fully drawn and then
// calls `done` with the picture, between this frame and the next. The rectangle is cut
// to the screen; nothing of it on screen gives an empty picture. Without a screen
// (headless) the picture has the asked size and is black.
void readAfterFrame(const PixelRect& area, std::function<void(Picture)> done);
}  // namespace ScreenCapture
