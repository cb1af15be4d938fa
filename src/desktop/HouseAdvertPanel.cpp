/*
 * Assembles the advert overlay from OverlayParts pieces in one pass: a full-screen back, a window
 * with the world's picture, name and call, and a countdown and close button in the top corners.
 * Offsets run from each parent's centre with y upwards, and the whole number given to each piece
 * raises its drawing depth above OverlayParts::kDepth. Only the root, the countdown label and the
 * close button are handed back, as the pieces the caller goes on to use.
 */
#include "desktop/HouseAdvertPanel.h"

#include "core/KesLocal.h"
#include "desktop/OverlayParts.h"
#include "desktop/TextFit.h"

using namespace OverlayParts;

namespace {
constexpr glm::vec2 kWindow{640.0f, 860.0f};
// The card pictures' own shape (4:3).
constexpr glm::vec2 kPicture{560.0f, 420.0f};
constexpr glm::vec2 kName{560.0f, 90.0f};
constexpr glm::vec2 kCall{420.0f, 110.0f};
}  // namespace

HouseAdvertPanel HouseAdvertPanel::build(SceneObject* parent, const std::string& worldName,
                                         const std::string& worldPicture) {
  HouseAdvertPanel panel;
  panel.root = OverlayParts::root("House Advert", parent);
  widget<Widget>(panel.root, kScreen, kWhite, 0);

  // Opaque: the scene and its loading panel do not show through or take taps.
  SceneObject* back = part("Back", panel.root, {0.0f, 0.0f, 0.0f});
  picture(back, kScreen, "UI/Background_Stage.png", 0);
  catchTaps(back, kScreen);

  SceneObject* window = part("Window", panel.root, {0.0f, -20.0f, -0.1f});
  picture(window, kWindow, "UI/Panel.png", 1, glm::vec4(26.0f));
  // Half the window's height, 430, so the offsets below count down from the top edge: a centre at
  // top - 250 puts the 420-high picture between 40 and 460 below that edge.
  const float top = kWindow.y / 2.0f;
  picture(part("Frame", window, {0.0f, top - 250.0f, -0.1f}), kPicture + glm::vec2(24.0f), "UI/Row.png", 2,
          glm::vec4(20.0f));
  picture(part("WorldPicture", window, {0.0f, top - 250.0f, -0.2f}), kPicture, worldPicture, 3);
  SceneObject* mark = part("Mark", window, {-kWindow.x / 2.0f + 70.0f, top - 60.0f, -0.3f});
  picture(mark, {90.0f, 48.0f}, "UI/Header.png", 4, glm::vec4(20.0f));
  label(part("Label", mark, {0.0f, 0.0f, -0.1f}), {90.0f, 48.0f}, KesLocal::get("광고"), 26, 5);

  label(part("lblWorld", window, {0.0f, top - 530.0f, -0.2f}), kName, worldName,
        TextFit::fontSize(worldName, kName.x - 8.0f, 60), 3, kInk);
  SceneObject* call = part("Call", window, {0.0f, top - 680.0f, -0.2f});
  picture(call, kCall, "UI/ButtonGreen.png", 3, glm::vec4(24.0f));
  const std::string playNow = KesLocal::get("지금 바로 플레이!");
  label(part("Label", call, {0.0f, 0.0f, -0.1f}), kCall - glm::vec2(20.0f, 0.0f), playNow,
        TextFit::fontSize(playNow, kCall.x - 28.0f, 44), 4);

  SceneObject* timer = part("Countdown", panel.root, {-kScreen.x / 2.0f + 70.0f, kScreen.y / 2.0f - 70.0f, -0.3f});
  picture(timer, {84.0f, 84.0f}, "UI/Header.png", 2, glm::vec4(20.0f));
  // Starts empty; the caller writes the first number once it knows how long the advert runs.
  panel.countdown = label(part("lblCountdown", timer, {0.0f, 0.0f, -0.1f}), {84.0f, 84.0f}, "", 40, 3);
  panel.close = closeButton(panel.root, {kScreen.x / 2.0f - 70.0f, kScreen.y / 2.0f - 70.0f, -0.5f}, 2);
  return panel;
}
