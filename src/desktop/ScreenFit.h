#pragma once
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

namespace ScreenFit {
// The game is a 9:16 portrait screen: the largest such rectangle centred in a window
// of `drawable` pixels, as x, y, width, height from the bottom left.
glm::ivec4 portrait(glm::ivec2 drawable);
// A portrait window for a display of `usable` size: nine tenths of its height.
glm::ivec2 defaultWindow(glm::ivec2 usable);
}  // namespace ScreenFit
