/*
 * Converts pivots to and from their words, and to the offset they stand for within a rectangle.
 * Both name lookups search one table, so a word that is written can be read back.
 */
#include "engine/widgets/PivotNames.h"

#include <array>
#include <utility>

namespace WidgetNames {
namespace {
constexpr std::array<std::pair<Pivot, const char*>, 9> kPivots{{
    {Pivot::TopLeft, "TopLeft"},
    {Pivot::Top, "Top"},
    {Pivot::TopRight, "TopRight"},
    {Pivot::Left, "Left"},
    {Pivot::Center, "Center"},
    {Pivot::Right, "Right"},
    {Pivot::BottomLeft, "BottomLeft"},
    {Pivot::Bottom, "Bottom"},
    {Pivot::BottomRight, "BottomRight"},
}};
}  // namespace

std::string pivotName(Pivot pivot) {
  for (const auto& [p, name] : kPivots) {
    if (p == pivot) {
      return name;
    }
  }
  // A value outside the table is named as the middle, which matches the last return of
  // pivotOffset.
  return "Center";
}

Pivot parsePivot(const std::string& name, Pivot fallback) {
  // The match is exact, case included: "topleft" yields the fallback.
  for (const auto& [p, n] : kPivots) {
    if (name == n) {
      return p;
    }
  }
  return fallback;
}

glm::vec2 pivotOffset(Pivot pivot) {
  // y counts upwards, so a top pivot has 1 there: the whole height lies below the origin.
  switch (pivot) {
    case Pivot::TopLeft: return {0.0f, 1.0f};
    case Pivot::Top: return {0.5f, 1.0f};
    case Pivot::TopRight: return {1.0f, 1.0f};
    case Pivot::Left: return {0.0f, 0.5f};
    case Pivot::Center: return {0.5f, 0.5f};
    case Pivot::Right: return {1.0f, 0.5f};
    case Pivot::BottomLeft: return {0.0f, 0.0f};
    case Pivot::Bottom: return {0.5f, 0.0f};
    case Pivot::BottomRight: return {1.0f, 0.0f};
  }
  return {0.5f, 0.5f};
}
}  // namespace WidgetNames
