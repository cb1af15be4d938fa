#pragma once
#include <string>

#include "core/KesLocal.h"
#include "ui/PopupManager.h"

// The stage's popups: a translated header, the content as given, and the YES answer, if
// any, called by name on `receiver`.
inline void stagePopup(POPUPTYPE type, const char* header, const std::string& content, SceneObject* receiver = nullptr,
                       const std::string& yes = {}) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(type, KesLocal::get(header), content, receiver, yes, {});
  }
}
