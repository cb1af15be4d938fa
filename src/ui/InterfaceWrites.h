#pragma once
#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"
#include "ui/ButtonSound.h"

// Small writes to a scene's interface (with the button sound beside them). Each leaves a
// missing object or label alone: a scene laid out without that piece still plays.
inline void showObject(SceneObject* object, bool visible) {
  if (object != nullptr) {
    object->setActive(visible);
  }
}

inline void setLabelText(SceneObject* holder, const std::string& text) {
  if (Label* label = holder != nullptr ? holder->getComponent<Label>() : nullptr) {
    label->setText(text);
  }
}
