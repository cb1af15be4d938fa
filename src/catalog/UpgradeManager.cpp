/*
 * Reads the upgrade table into groups and answers questions by UPGRADE value. That value is a
 * position among the groups, not the kind number in the table, so the order in which kinds appear
 * there has to match the enum. Levels are saved in the same order and restored by position, which
 * needs the table loaded beforehand.
 */
#include "catalog/UpgradeManager.h"

#include "core/DataLoader.h"
#include "core/ProgressText.h"
#include "core/SaveSections.h"

STOVANEL_REGISTER_BEHAVIOUR(UpgradeManager)

namespace {
[[maybe_unused]] const bool savedInDocument = SaveSections::addCatalogue<UpgradeManager>("UPGRADE");
}

void UpgradeManager::awake() {
  if (!claimSingleton()) {
    return;
  }
  LoadData();
}

void UpgradeManager::LoadData() {
  mlst_Upgrades.clear();
  DataLoader::readTable("Datas/block_upgrade", [this](DataLoader& loader) { readUpgrades(loader, mlst_Upgrades); });
}

// A row opens a new group when its kind differs from the group opened last.
void UpgradeManager::readUpgrades(DataLoader& loader, std::vector<UpgradeGroup>& groups) {
  const int count = loader.getInt();
  for (int i = 0; i < count && loader.isGood(); ++i) {
    UpgradeItem item;
    item.mn_Index = loader.getInt();
    const int type = loader.getInt();
    item.msv_Value.set(loader.getStringFloat());
    item.msv_Value2.set(loader.getStringLong());
    std::string name = loader.getString();
    item.mstr_Explain = loader.getString();
    item.msv_Price.set(loader.getStringLong());
    item.msv_Percent.set(loader.getStringFloat());
    if (!loader.isGood()) {
      return;
    }
    // Rows of one kind must stand together: kinds 0, 0, 1, 0 make three groups, the last of them a
    // second group of kind 0.
    if (groups.empty() || groups.back().mn_Type != type) {
      UpgradeGroup group;
      group.mn_Type = type;
      group.mstr_Name = std::move(name);
      groups.push_back(std::move(group));
    }
    UpgradeGroup& group = groups.back();
    // This stays right when the vector grows: UpgradeGroup has a copy constructor and no move
    // constructor, so relocated groups are copied and re-point their rows.
    item.mp_Group = &group;
    // Taken before the row is added, so the first row of a group is level 0 and a row's level
    // equals its position.
    item.mn_Level = static_cast<int>(group.mlst_Items.size());
    group.mlst_Items.push_back(std::move(item));
  }
}

int UpgradeManager::getCount() const { return static_cast<int>(mlst_Upgrades.size()); }

UpgradeGroup* UpgradeManager::getGroup(UPGRADE type) {
  const int index = static_cast<int>(type);
  if (index < 0 || index >= getCount()) {
    return nullptr;
  }
  return &mlst_Upgrades[static_cast<std::size_t>(index)];
}

UpgradeItem* UpgradeManager::getItem(UPGRADE type) {
  UpgradeGroup* group = getGroup(type);
  return group != nullptr ? group->getCurrentItem() : nullptr;
}

float UpgradeManager::getValue(UPGRADE type) {
  const UpgradeGroup* group = getGroup(type);
  return group != nullptr ? group->getValue() : 0.0f;
}

int UpgradeManager::getLevel(UPGRADE type) {
  const UpgradeGroup* group = getGroup(type);
  return group != nullptr ? group->getLevel() : 0;
}

void UpgradeManager::setLevel(UPGRADE type, int nLevel) {
  if (UpgradeGroup* group = getGroup(type)) {
    group->setLevel(nLevel);
  }
}

std::string UpgradeManager::makeSaveString() const {
  std::vector<int> levels;
  for (const UpgradeGroup& group : mlst_Upgrades) {
    levels.push_back(group.getLevel());
  }
  return ProgressText::writeUpgrades(levels);
}

void UpgradeManager::setSaveString(const std::string& value) {
  const std::vector<int> levels = ProgressText::readUpgrades(value);
  // Entries past the catalogue (the table shrank) are dropped.
  for (std::size_t i = 0; i < levels.size() && i < mlst_Upgrades.size(); ++i) {
    // setLevel clamps, so a saved 9 in a group of five rows becomes 4. Groups past the end of the
    // saved list keep their level.
    mlst_Upgrades[i].setLevel(levels[i]);
  }
}
