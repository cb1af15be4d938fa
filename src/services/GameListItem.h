#pragma once
#include <string>

#include "platform/Scene.h"

// How far the player has got with one recommended game.
enum class GAMELISTITEM_STATE { NONE = 0, INSTALLED = 1, REWARDED = 2 };

// One recommended game of the cross-promotion list.
class GameListItem {
 public:
  GAMELISTITEM_STATE m_State = GAMELISTITEM_STATE::NONE;
  bool mbln_Featured = false;
  int mn_Index = 0;
  std::string mstr_Name;
  std::string mstr_ThumbPath;
  std::string mstr_PackageName;
  // Told by name when the install check has ended.
  ObjectHandle mp_Receiver;
  std::string mstr_Complete;

  // Asks the platform whether the game is installed, then calls `complete` on `receiver`.
  void InstallCheck(SceneObject* receiver, const std::string& complete);
  void OnInstallPackageCheckResult(bool installed);
  // The game's page in the Android store.
  void OpenURL() const;
};
