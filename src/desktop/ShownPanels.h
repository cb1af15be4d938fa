#pragma once
#include <string>
#include <vector>

#include <glm/vec4.hpp>

// What the interface shows, for the record of a picture: each panel the scene's registry
// has open (top last) and where it is on screen.
struct ShownPanel {
  std::string name;
  // Its window (the panel's "Window" child, else the panel itself) in screen pixels from
  // the bottom left: x0, y0, x1, y1.
  glm::ivec4 rect{0};
};

std::vector<ShownPanel> shownPanels();
