#pragma once
#include <string>
#include <vector>

#include "core/SecureValue.h"

class UpgradeGroup;

// One level of one upgrade kind.
class UpgradeItem {
 public:
  UpgradeGroup* mp_Group = nullptr;
  int mn_Index = 0;
  int mn_Level = 0;
  std::string mstr_Explain;
  SVFloat msv_Value;
  SVLong msv_Value2;
  SVLong msv_Price;
  SVFloat msv_Percent;

  bool canLevelUp() const;
  int getLevel() const { return mn_Level; }
  std::string getLevelString() const;
  std::string getExplain() const;
  std::string getName() const;
};

// One upgrade kind: its levels and the player's current level.
class UpgradeGroup {
 public:
  std::string mstr_Name;
  int mn_Type = 0;
  std::vector<UpgradeItem> mlst_Items;
  SVInt msv_Level;

  UpgradeGroup() = default;
  UpgradeGroup(const UpgradeGroup& other);
  UpgradeGroup& operator=(const UpgradeGroup& other);

  UpgradeItem* getCurrentItem();
  UpgradeItem* getNextItem();
  float getValue() const;
  std::string getName() const;
  std::string getExplain(const UpgradeItem* item = nullptr) const;
  int getLevel() const;
  void addLevel();
  // Levels beyond the table are held at its last row.
  void setLevel(int nLevel);
};
