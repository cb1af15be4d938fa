/*
 * Gives access by kind to the upgrade groups, which own their rows and levels; a kind outside the
 * list gives null from the pointer lookups and zero from the numeric ones.
 */
#pragma once
#include <string>
#include <vector>

#include "catalog/Upgrade.h"
#include "catalog/UpgradeItem.h"
#include "platform/Singleton.h"

class DataLoader;

// The upgrade kinds, their levels and the player's level of each.
class UpgradeManager : public SingletonBehaviour<UpgradeManager> {
 public:
  static constexpr const char* kTypeName = "UpgradeManager";

  std::vector<UpgradeGroup> mlst_Upgrades;

  void awake() override;

  void LoadData();
  static void readUpgrades(DataLoader& loader, std::vector<UpgradeGroup>& groups);
  int getCount() const;
  // The pointer lasts until the next LoadData, which rebuilds the list.
  UpgradeGroup* getGroup(UPGRADE type);
  UpgradeItem* getItem(UPGRADE type);
  float getValue(UPGRADE type);
  int getLevel(UPGRADE type);
  void setLevel(UPGRADE type, int nLevel);

  std::string makeSaveString() const;
  void setSaveString(const std::string& value);
};
