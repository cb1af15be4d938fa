#pragma once
#include <string>
#include <vector>

#include <fmt/format.h>

#include "desktop/render/UiPass.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "render/DrawnBounds.h"

// The texts of a drawn frame whose letters leave their boxes or break a word across
// lines, each told as "path "text": drawn W x H in a box W x H".
namespace TextFit {
inline std::string pathOf(const SceneObject* o) {
  std::string path = o->name();
  for (const SceneObject* p = o->parent(); p != nullptr; p = p->parent()) {
    path = p->name() + "/" + path;
  }
  return path;
}

inline std::vector<std::string> overflows(const std::vector<DrawnText>& texts) {
  std::vector<std::string> out;
  for (const DrawnText& t : texts) {
    // Half a unit either way for the letters' antialiased edges.
    if (!DrawnBounds::inside(t.drawn, t.box, 0.5f) || t.brokenWord) {
      out.push_back(fmt::format("{} \"{}\": drawn {:.0f} x {:.0f} in a box {:.0f} x {:.0f}{}", pathOf(t.label->gameObject()),
                                t.label->displayText(), t.drawn.z - t.drawn.x, t.drawn.w - t.drawn.y,
                                t.box.z - t.box.x, t.box.w - t.box.y, t.brokenWord ? ", a word broken" : ""));
    }
  }
  return out;
}
}  // namespace TextFit
