/*
 * Projects each open panel's widget corners through the interface camera and boxes them in whole
 * pixels, keeping the order in which the UI manager lists the panels.
 */
#include "desktop/ShownPanels.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/Camera.h"
#include "platform/Widgets.h"
#include "ui/UIManager.h"

namespace {
glm::ivec4 screenRect(const Widget& widget, const Camera& camera) {
  // The box starts inside out, so the first corner replaces all four limits.
  float x0 = std::numeric_limits<float>::max();
  float y0 = x0;
  float x1 = std::numeric_limits<float>::lowest();
  float y1 = x1;
  for (const glm::vec3& corner : widget.corners()) {
    const glm::vec3 at = camera.worldToScreenPoint(corner);
    x0 = std::min(x0, at.x);
    y0 = std::min(y0, at.y);
    x1 = std::max(x1, at.x);
    y1 = std::max(y1, at.y);
  }
  // Rounds to nearest rather than truncating: 10.4 to 200.6 becomes 10 to 201.
  return {static_cast<int>(std::lround(x0)), static_cast<int>(std::lround(y0)), static_cast<int>(std::lround(x1)),
          static_cast<int>(std::lround(y1))};
}
}  // namespace

std::vector<ShownPanel> shownPanels() {
  std::vector<ShownPanel> shown;
  const UIManager* ui = UIManager::getInstance();
  const Camera* camera = ui != nullptr && ui->mp_UICamera != nullptr ? ui->mp_UICamera->getComponent<Camera>() : nullptr;
  // Without a manager or camera nothing can be projected, so the list is empty.
  if (camera == nullptr) {
    return shown;
  }
  for (const SceneObject* panel : ui->mlst_ShowUIs) {
    const SceneObject* window = panel->find("Window");
    const Widget* widget = Widget::of(window != nullptr ? window : panel);
    // A panel without a widget is still listed, with an all-zero rectangle.
    shown.push_back({panel->name(), widget != nullptr ? screenRect(*widget, *camera) : glm::ivec4(0)});
  }
  return shown;
}
