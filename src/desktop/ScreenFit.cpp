#include "desktop/ScreenFit.h"

#include <algorithm>

namespace ScreenFit {
glm::ivec4 portrait(glm::ivec2 drawable) {
  const int w = std::max(drawable.x, 1);
  const int h = std::max(drawable.y, 1);
  // Exactly 9:16 only where the window allows it; a pixel off is not worth a border.
  int fitW = w;
  int fitH = static_cast<int>(static_cast<long long>(w) * 16 / 9);
  if (fitH > h) {
    fitH = h;
    fitW = static_cast<int>(static_cast<long long>(h) * 9 / 16);
  }
  if (w - fitW <= 2) fitW = w;
  if (h - fitH <= 2) fitH = h;
  return {(w - fitW) / 2, (h - fitH) / 2, std::max(fitW, 1), std::max(fitH, 1)};
}

glm::ivec2 defaultWindow(glm::ivec2 usable) {
  const int h = usable.y > 0 ? std::max(usable.y * 9 / 10, 320) : 960;
  return {h * 9 / 16, h};
}
}  // namespace ScreenFit
