#pragma once
#include <algorithm>
#include <map>

#include <glm/vec4.hpp>

#include "platform/Camera.h"
#include "platform/Capture.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "render/RenderFixture.h"

// Measures of the game's real scenes drawn offscreen: where a widget lands on screen and
// how much of a picture's area is one flat colour.
namespace ScreenPictures {
// A widget's rectangle on screen under the scene's "UI Camera", in pixels from the
// bottom left: x0, y0, x1, y1.
inline glm::ivec4 onScreen(const Widget& widget) {
  const Camera* ui = Scene::find("UI Camera")->getComponent<Camera>();
  const auto corners = widget.corners();
  const glm::vec3 lo = ui->worldToScreenPoint(corners[0]);
  const glm::vec3 hi = ui->worldToScreenPoint(corners[2]);
  return {static_cast<int>(lo.x), static_cast<int>(lo.y), static_cast<int>(hi.x), static_cast<int>(hi.y)};
}

// The share of the pixels that `keep` accepts taken by their commonest colour (in steps
// of 16 per channel, so a lit surface's dithering counts as one colour); 1 for none.
template <typename Keep>
float commonestColourShare(const Picture& p, glm::ivec4 r, Keep keep) {
  std::map<int, int> counts;
  int all = 0;
  for (int y = std::max(r.y, 0); y < std::min(r.w, p.height); ++y) {
    for (int x = std::max(r.x, 0); x < std::min(r.z, p.width); ++x) {
      if (!keep(x, y)) {
        continue;
      }
      const glm::ivec4 c = OffscreenScreen::pixel(p, x, y);
      ++counts[(c.r / 16) << 8 | (c.g / 16) << 4 | (c.b / 16)];
      ++all;
    }
  }
  int most = 0;
  for (const auto& [colour, count] : counts) {
    most = std::max(most, count);
  }
  return all > 0 ? static_cast<float>(most) / static_cast<float>(all) : 1.0f;
}

inline float commonestColourShare(const Picture& p, glm::ivec4 r) {
  return commonestColourShare(p, r, [](int, int) { return true; });
}

// Pixels of `a` and `b` (the same size) that plainly differ.
inline bool differs(const Picture& a, const Picture& b, int x, int y) {
  const glm::ivec4 c = OffscreenScreen::pixel(a, x, y);
  const glm::ivec4 d = OffscreenScreen::pixel(b, x, y);
  return std::abs(c.r - d.r) + std::abs(c.g - d.g) + std::abs(c.b - d.b) > 24;
}

inline int differingPixels(const Picture& a, const Picture& b) {
  int count = 0;
  for (int y = 0; y < a.height; ++y) {
    for (int x = 0; x < a.width; ++x) {
      count += differs(a, b, x, y) ? 1 : 0;
    }
  }
  return count;
}
}  // namespace ScreenPictures
