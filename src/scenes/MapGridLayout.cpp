#include "scenes/MapGridLayout.h"

#include <algorithm>
#include <cmath>

namespace MapGridLayout {
namespace {
constexpr float kZoomedOutScale = 0.5f;
}  // namespace

float viewScale(bool zoomedOut) { return zoomedOut ? kZoomedOutScale : 1.0f; }

MapGridPlacement place(glm::vec2 cell, float scale, int cards, float windowCentreX, float windowWidth, float topEdge) {
  MapGridPlacement placement;
  const glm::vec2 drawn = cell * scale;
  if (drawn.x > 0.0f) {
    placement.columns = std::max(1, static_cast<int>(std::floor(windowWidth / drawn.x)));
  }
  // A short list is centred by the cards it has, not by empty columns.
  placement.columns = std::clamp(cards, 1, placement.columns);
  placement.origin = {windowCentreX - 0.5f * static_cast<float>(placement.columns - 1) * drawn.x,
                      topEdge - 0.5f * drawn.y};
  return placement;
}
}  // namespace MapGridLayout
