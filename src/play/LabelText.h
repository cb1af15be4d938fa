#pragma once
#include <string>

#include "platform/Scene.h"
#include "platform/Widgets.h"

// Writes the text of the label on `holder`; a missing object or label is left alone (a
// scene laid out without that label still plays).
inline void setLabelText(SceneObject* holder, const std::string& text) {
  if (Label* label = holder != nullptr ? holder->getComponent<Label>() : nullptr) {
    label->setText(text);
  }
}
