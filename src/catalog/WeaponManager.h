/*
 * Holds the weapon rows and the position of the current one, and hands out pointers into the
 * vector that are null where no row answers and last until the next LoadData.
 */
#pragma once
#include <string>
#include <vector>

#include "catalog/WeaponItem.h"
#include "core/SecureValue.h"
#include "platform/Singleton.h"

class DataLoader;

// The weapon levels and the player's current one.
class WeaponManager : public SingletonBehaviour<WeaponManager> {
 public:
  static constexpr const char* kTypeName = "WeaponManager";

  std::vector<WeaponItem> mlst_Weapons;
  // Counted from 0, one below what getLevel returns.
  SVInt msv_WeaponLevel;

  void awake() override;

  void LoadData();
  static void readWeapons(DataLoader& loader, std::vector<WeaponItem>& weapons);
  WeaponItem* getWeapon(int nIndex);
  WeaponItem* getCurrentWeapon();
  WeaponItem* getNextWeapon();
  WeaponItem* getPrevWeapon();
  int getLevel() const;
  void addLevel();

  std::string makeSaveString() const;
  void setSaveString(const std::string& value);

  static std::string subWeaponPrefabName(int nSubWeapon, int nUpgradeLevel);
};
