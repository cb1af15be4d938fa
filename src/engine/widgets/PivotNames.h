#pragma once
#include <string>

#include "platform/Widgets.h"

// Scene files name pivots, alignments and the other widget choices by word.
namespace WidgetNames {
std::string pivotName(Pivot pivot);
Pivot parsePivot(const std::string& name, Pivot fallback);
// The part of the rectangle left and below the object's origin, 0 to 1 on each axis.
glm::vec2 pivotOffset(Pivot pivot);
}  // namespace WidgetNames
