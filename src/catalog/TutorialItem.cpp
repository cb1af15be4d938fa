#include "catalog/TutorialItem.h"

#include <spdlog/spdlog.h>

#include "core/GameData.h"
#include "core/KesLocal.h"

TutorialItem::Presenter& TutorialItem::presenter() {
  static Presenter installed;
  return installed;
}

bool TutorialItem::show(SceneObject* receiver, const std::string& method) {
  if (!GameData::getInstance()->flags().isTutorialEnable() || mbln_Complete) {
    return false;
  }
  // Without a popup to show it in, the hint stays due for a later request.
  const Presenter& present = presenter();
  if (!present || !present(KesLocal::get(mstr_Title), KesLocal::get(mstr_Contents), receiver, method)) {
    spdlog::warn("Tutorial {} not shown: no popup to show it in", mn_Index);
    return false;
  }
  mbln_Complete = true;
  GameData::getInstance()->save();
  return true;
}
