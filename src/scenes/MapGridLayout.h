#pragma once
#include <glm/vec2.hpp>

// Where the world map's grid of cards goes at a view's scale: as many columns as fit the
// window's width, the block of them centred in it, its top edge where the full-size grid
// has it, so both views start at the same place under the top bar.
struct MapGridPlacement {
  int columns = 1;
  glm::vec2 origin{0.0f};  // the first cell's centre, in the window's parent's units
};

namespace MapGridLayout {
// The grid's scale: the zoomed-out view shows the cards at half their size.
float viewScale(bool zoomedOut);

// `cell` is a cell's size at scale 1, `cards` how many there are, `windowCentreX` and
// `windowWidth` the scrolling window's, `topEdge` the height of the grid's top.
MapGridPlacement place(glm::vec2 cell, float scale, int cards, float windowCentreX, float windowWidth, float topEdge);
}  // namespace MapGridLayout
