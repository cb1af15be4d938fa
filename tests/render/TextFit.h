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

// The messages of the shown popups whose letters reach their header or their buttons: a
// message box laid over them fits its box and still runs into them.
inline std::vector<std::string> crowdedPopups(const std::vector<DrawnText>& texts) {
  std::vector<std::string> out;
  for (const char* popup : {"UI_PopupOK", "UI_PopupYESNO", "UI_PopupArtefactOK", "UI_PopupQUIT"}) {
    const SceneObject* panel = Scene::find(std::string("UI Root/") + popup);
    if (panel == nullptr || !panel->activeInHierarchy()) {
      continue;
    }
    std::vector<const SceneObject*> around = {panel->find("Window/Header")};
    for (const char* button : {"btnOK", "btnYES", "btnNO", "btnExit", "btnCancel", "btnClose"}) {
      around.push_back(panel->find(button));
    }
    for (const char* message : {"lblContent", "lblContent_Eval", "lblContent_Recomm", "lblContent_Nothing"}) {
      const SceneObject* holder = panel->find(message);
      const Label* label = holder != nullptr ? holder->getComponent<Label>() : nullptr;
      const DrawnText* drawn = label != nullptr && label->isVisible() ? DrawnBounds::textOf(texts, label) : nullptr;
      for (const SceneObject* piece : around) {
        const auto rect = drawn != nullptr && piece != nullptr ? DrawnBounds::of(piece, texts) : std::nullopt;
        if (rect && DrawnBounds::meet(drawn->drawn, *rect)) {
          out.push_back(fmt::format("{} \"{}\" runs into {}", pathOf(holder), label->displayText(), pathOf(piece)));
        }
      }
    }
  }
  return out;
}
}  // namespace TextFit
