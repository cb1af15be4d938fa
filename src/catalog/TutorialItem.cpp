#include "catalog/TutorialItem.h"

#include <spdlog/spdlog.h>

#include "core/GameData.h"
#include "core/KesLocal.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

bool TutorialItem::presentInPopup(const std::string& header, const std::string& content, SceneObject* receiver,
                                  const std::string& method) {
  PopupManager* popup = PopupManager::getInstance();
  if (popup == nullptr) {
    return false;
  }
  popup->show(POPUPTYPE::OK, header, content, receiver, method, {});
  return true;
}

TutorialItem::Presenter TutorialItem::mp_Presenter = TutorialItem::presentInPopup;

bool TutorialItem::show(SceneObject* receiver, const std::string& method) {
  if (!GameData::getInstance()->mbln_TutorialEnable || mbln_Complete) {
    return false;
  }
  // Without a popup to show it in, the hint stays due for a later request.
  if (!mp_Presenter || !mp_Presenter(KesLocal::get(mstr_Title), KesLocal::get(mstr_Contents), receiver, method)) {
    spdlog::warn("Tutorial {} not shown: no popup to show it in", mn_Index);
    return false;
  }
  mbln_Complete = true;
  GameData::getInstance()->save();
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect("TUTORIAL_SHOW", 0.0f);
  }
  return true;
}
