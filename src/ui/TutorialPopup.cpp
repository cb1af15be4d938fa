// Tutorial hints show in the scene's OK popup, with the hint chime. Installed as the
// hints' presenter when the game starts; a scene without the popup cannot show a hint.
#include "catalog/TutorialItem.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

namespace {
bool presentInPopup(const std::string& header, const std::string& content, SceneObject* receiver,
                    const std::string& method) {
  PopupManager* popup = PopupManager::getInstance();
  if (popup == nullptr) {
    return false;
  }
  popup->show(POPUPTYPE::OK, header, content, receiver, method, {});
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect("TUTORIAL_SHOW", 0.0f);
  }
  return true;
}

[[maybe_unused]] const bool installed = [] {
  TutorialItem::presenter() = presentInPopup;
  return true;
}();
}  // namespace
