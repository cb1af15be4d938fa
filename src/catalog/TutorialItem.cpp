#include "catalog/TutorialItem.h"

#include <spdlog/spdlog.h>

#include "core/GameData.h"
#include "core/KesLocal.h"

TutorialItem::Presenter TutorialItem::mp_Presenter;

bool TutorialItem::show(SceneObject* receiver, const std::string& method) {
  if (!GameData::getInstance()->mbln_TutorialEnable || mbln_Complete) {
    return false;
  }
  // Without a popup to show it in, the hint stays due for a later request.
  if (!mp_Presenter) {
    spdlog::warn("Tutorial {} not shown: no popup presenter", mn_Index);
    return false;
  }
  mp_Presenter(KesLocal::get(mstr_Title), KesLocal::get(mstr_Contents), receiver, method);
  mbln_Complete = true;
  GameData::getInstance()->save();
  return true;
}
