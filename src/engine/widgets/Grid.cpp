/*
 * Places the children of its object in rows and columns, once at the start and again in the late
 * update after repositionNow has been set. Skipped children take no cell, so the ones after them
 * close the gap.
 */
#include "engine/widgets/NamedField.h"
#include "platform/Widgets.h"

STOVANEL_REGISTER_BEHAVIOUR(Grid)

namespace {
constexpr std::array<std::pair<GridArrangement, const char*>, 2> kArrangements{{
    {GridArrangement::Horizontal, "Horizontal"},
    {GridArrangement::Vertical, "Vertical"},
}};
}  // namespace

void Grid::fields(FieldVisitor& v) {
  namedField(v, "arrangement", arrangement, kArrangements);
  v.field("cellWidth", cellWidth);
  v.field("cellHeight", cellHeight);
  v.field("maxPerLine", maxPerLine);
  v.field("hideInactive", hideInactive);
}

void Grid::start() { reposition(); }

void Grid::lateUpdate() {
  if (repositionNow) {
    repositionNow = false;
    reposition();
  }
}

void Grid::reposition() {
  SceneObject* self = gameObject();
  int cell = 0;
  for (int i = 0; i < self->childCount(); ++i) {
    SceneObject* c = self->child(i);
    // Children destroyed this frame are still in the tree until the frame ends.
    if (c->isDestroyed() || (hideInactive && !c->activeSelf())) {
      continue;
    }
    int along = cell;
    int line = 0;
    if (maxPerLine > 0) {
      along = cell % maxPerLine;
      line = cell / maxPerLine;
    }
    const int column = arrangement == GridArrangement::Horizontal ? along : line;
    const int row = arrangement == GridArrangement::Horizontal ? line : along;
    const float z = c->localPosition().z;
    // Rows grow downwards, hence the minus; z is kept so that the layout does not change a child's
    // depth.
    c->setLocalPosition({static_cast<float>(column) * cellWidth, -static_cast<float>(row) * cellHeight, z});
    ++cell;
  }
}
