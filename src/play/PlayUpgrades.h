#pragma once
#include <vector>

#include "play/PlayPart.h"

// The upgrade screen: its rows, one per upgrade kind, each attempt (paid, decided, saved
// at once), and what the play screen shows of what is owned: the sub weapons at their
// level and an icon per bought kind in two columns.
class PlayUpgrades : public PlayPart<PlayUpgrades> {
 public:
  static constexpr const char* kTypeName = "PlayUpgrades";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;

  void cmd_Upgrade_Show();
  void cmd_Upgrade_Hide();
  // Rewrites every row and binds its buy button.
  void upgradeUIRefresh();
  // One attempt on kind i.
  void upgradeButton(int i);
  // The sub weapons and the owned-upgrade columns of the play screen.
  void upgradeRefresh();

  SceneObject* row(int i) const;
  SceneObject* column(bool left) const { return left ? mUI_UpgradesLeft : mUI_UpgradesRight; }

 private:
  void refreshSubWeapon(int k);
  void refreshOwnedIcons();

  std::vector<SceneObject*> mlst_Upgrades;
  SceneObject* mPrefab_UpgradeButton = nullptr;
  SceneObject* mUI_UpgradesLeft = nullptr;
  SceneObject* mUI_UpgradesRight = nullptr;
};
