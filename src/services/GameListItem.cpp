/*
 * Checks whether a recommended game is installed, reports the end of the check by method name, and
 * opens the game's store page.
 */
#include "services/GameListItem.h"

#include "platform/Packages.h"
#include "platform/Url.h"

void GameListItem::InstallCheck(SceneObject* receiver, const std::string& complete) {
  mp_Receiver = ObjectHandle(receiver);
  mstr_Complete = complete;
  OnInstallPackageCheckResult(Packages::isInstalled(mstr_PackageName));
}

void GameListItem::OnInstallPackageCheckResult(bool installed) {
  // REWARDED outranks INSTALLED and is kept; a negative check leaves the state as it was.
  if (installed && m_State != GAMELISTITEM_STATE::REWARDED) {
    m_State = GAMELISTITEM_STATE::INSTALLED;
  }
  if (SceneObject* receiver = mp_Receiver.get(); receiver != nullptr && !mstr_Complete.empty()) {
    invokeMethod(receiver, mstr_Complete);
  }
}

void GameListItem::OpenURL() const {
  Url::open("market://details?id=" + mstr_PackageName);
  Packages::storePageOpened(mstr_PackageName);
}
