#pragma once
#include <string>

#include "core/SecureValue.h"

class SceneObject;

// One weapon level: the weapon thrown at this level and the price of leaving it.
class WeaponItem {
 public:
  int mn_Index = 0;
  SVInt msv_Attack;
  SVLong msv_Price;
  SVFloat msv_Percent;
  std::string mstr_PrefabName;
  std::string mstr_Name;

  std::string getName() const;
  std::string getNameLevel() const;
  std::string getExplain() const;
  // The template "Weapons/<mstr_PrefabName>" placed at the origin, or none.
  const SceneObject* getPrefab() const;
  bool canLevelUp() const;
};
