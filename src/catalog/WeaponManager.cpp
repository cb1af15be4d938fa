/*
 * Loads the weapon table and tracks the player's place in it. The level is kept as a row position
 * counted from 0, which is also the form handed to the save, while getLevel reports it from 1.
 * Waking resets it to 0 before loading; setSaveString then clamps the saved level to the rows
 * present, so it has to run after the load.
 */
#include "catalog/WeaponManager.h"

#include <algorithm>

#include "core/DataLoader.h"
#include "core/ProgressText.h"
#include "core/SaveSections.h"

STOVANEL_REGISTER_BEHAVIOUR(WeaponManager)

namespace {
[[maybe_unused]] const bool savedInDocument = SaveSections::addCatalogue<WeaponManager>("WEAPON");
}

void WeaponManager::awake() {
  if (!claimSingleton()) {
    return;
  }
  msv_WeaponLevel.set(0);
  LoadData();
}

void WeaponManager::LoadData() {
  mlst_Weapons.clear();
  DataLoader::readTable("Datas/block_weapon", [this](DataLoader& loader) { readWeapons(loader, mlst_Weapons); });
}

void WeaponManager::readWeapons(DataLoader& loader, std::vector<WeaponItem>& weapons) {
  const int count = loader.getInt();
  for (int i = 0; i < count && loader.isGood(); ++i) {
    WeaponItem weapon;
    weapon.mn_Index = loader.getInt();
    weapon.msv_Attack.set(loader.getInt());
    weapon.mstr_PrefabName = loader.getString();
    weapon.mstr_Name = loader.getString();
    weapon.msv_Price.set(loader.getStringLong());
    weapon.msv_Percent.set(loader.getStringFloat());
    if (!loader.isGood()) {
      return;
    }
    weapons.push_back(std::move(weapon));
  }
}

WeaponItem* WeaponManager::getWeapon(int nIndex) {
  // Looks up by position in the table; mn_Index plays no part.
  if (nIndex < 0 || nIndex >= static_cast<int>(mlst_Weapons.size())) {
    return nullptr;
  }
  return &mlst_Weapons[static_cast<std::size_t>(nIndex)];
}

WeaponItem* WeaponManager::getCurrentWeapon() { return getWeapon(msv_WeaponLevel.get()); }

WeaponItem* WeaponManager::getNextWeapon() {
  const WeaponItem* current = getCurrentWeapon();
  // Null thus means either that the current row is closed to levelling or that no row follows it.
  if (current == nullptr || !current->canLevelUp()) {
    return nullptr;
  }
  return getWeapon(msv_WeaponLevel.get() + 1);
}

WeaponItem* WeaponManager::getPrevWeapon() {
  if (msv_WeaponLevel.get() <= 0) {
    return nullptr;
  }
  return getWeapon(msv_WeaponLevel.get() - 1);
}

int WeaponManager::getLevel() const { return msv_WeaponLevel.get() + 1; }

// Adds one without looking at the table, so make sure first that getNextWeapon finds a row; past
// the last one getCurrentWeapon gives null.
void WeaponManager::addLevel() { msv_WeaponLevel.add(1); }

std::string WeaponManager::makeSaveString() const {
  return ProgressText::writeWeapon(msv_WeaponLevel.get());
}

void WeaponManager::setSaveString(const std::string& value) {
  const auto level = ProgressText::readWeapon(value);
  // A save that yields no level leaves the current one as it is.
  if (!level) {
    return;
  }
  // A level the table does not reach (the table shrank) is held at its last row.
  const int last = std::max(0, static_cast<int>(mlst_Weapons.size()) - 1);
  // With three rows a saved 7 becomes 2; with no rows the level becomes 0.
  msv_WeaponLevel.set(std::clamp(*level, 0, last));
}

std::string WeaponManager::subWeaponPrefabName(int nSubWeapon, int nUpgradeLevel) {
  // Upgrade levels count from 1 and the names from 0: sub-weapon 0 at level 1 is SUBWeapon_0,
  // sub-weapon 1 at level 3 is SUBWeapon2_2.
  return (nSubWeapon == 0 ? "SUBWeapon_" : "SUBWeapon2_") + std::to_string(nUpgradeLevel - 1);
}
