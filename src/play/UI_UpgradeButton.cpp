/*
 * Wires a tap on the icon's own Button to touchButton, which writes the group's explanation into
 * the child label, places it and restarts its fade.
 */
#include "play/UI_UpgradeButton.h"

#include "catalog/UpgradeItem.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "ui/ButtonSound.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_UpgradeButton)

namespace {
// The description sits beside the icon, towards the middle of the screen.
constexpr glm::vec3 kExplainRight{36.0f, 27.0f, 0.0f};
constexpr glm::vec3 kExplainLeft{-36.0f, 27.0f, 0.0f};
}  // namespace

void UI_UpgradeButton::awake() {
  if (Button* button = gameObject()->getComponent<Button>()) {
    button->setOnClick([this] { touchButton(); });
  }
}

void UI_UpgradeButton::touchButton() {
  SceneObject* holder = gameObject()->find("lblExplain");
  if (mp_Group == nullptr || holder == nullptr) {
    return;
  }
  // Played after the checks, so a tap with no group or label object stays silent.
  playButtonSound();
  Label* label = holder->getComponent<Label>();
  if (label == nullptr) {
    return;
  }
  label->setText(mp_Group->getExplain());
  label->alpha = 1.0f;
  // The grandparent's local x decides the side: at -200 the text is left-aligned at x -36; at 0 or
  // more, or with no grandparent, right-aligned at 36.
  const SceneObject* column = gameObject()->parent();
  const SceneObject* side = column != nullptr ? column->parent() : nullptr;
  const bool onTheLeft = side != nullptr && side->localPosition().x < 0.0f;
  label->alignment = onTheLeft ? TextAlignment::Left : TextAlignment::Right;
  holder->setLocalPosition(onTheLeft ? kExplainLeft : kExplainRight);
  if (TweenAnimation* fade = TweenAnimation::on(holder)) {
    fade->restart();
  }
}
