/*
 * Builds the advert from a full-screen coloured back, the world's name, a countdown label and a
 * close button. The label starts empty and the button without an action; both are handed back for
 * the caller to set up.
 */
#include "desktop/HouseAdvertPanel.h"

#include "desktop/OverlayParts.h"

using namespace OverlayParts;

HouseAdvertPanel HouseAdvertPanel::build(SceneObject* parent, const std::string& worldName, glm::vec4 colour) {
  HouseAdvertPanel panel;
  panel.root = OverlayParts::root("House Advert", parent);
  widget<Widget>(panel.root, kScreen, {1.0f, 1.0f, 1.0f, 1.0f}, 0);

  SceneObject* back = part("Back", panel.root, {0.0f, 0.0f, 0.0f});
  widget<Sprite>(back, kScreen, colour, 0);
  catchTaps(back, kScreen);

  label(part("lblWorld", panel.root, {0.0f, 120.0f, -0.1f}), {640.0f, 160.0f}, worldName, 72, 1);
  panel.countdown = label(part("lblCountdown", panel.root, {0.0f, -80.0f, -0.1f}), {200.0f, 120.0f}, "", 64, 1);
  panel.close = closeButton(panel.root, 2);
  return panel;
}
