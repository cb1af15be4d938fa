/*
 * Works out the texts, values and level steps of the upgrades. A row points back at its group and
 * asks it for name and explanation, while the group uses its level as an index into its rows.
 * Whoever copies rows into another group has to re-point them, as the copy operations here do.
 */
#include "catalog/UpgradeItem.h"

#include <algorithm>

#include "core/KesFormat.h"
#include "core/KesLocal.h"

bool UpgradeItem::canLevelUp() const {
  // A price or a chance of exactly -1 closes the row; other negative numbers do not.
  return msv_Price.get() != -1 && msv_Percent.get() != -1.0f;
}

std::string UpgradeItem::getLevelString() const {
  return mn_Level == 0 ? std::string() : KesFormat::format("LV.{0}", mn_Level);
}

std::string UpgradeItem::getExplain() const {
  return mp_Group != nullptr ? mp_Group->getExplain(this) : std::string();
}

// The level shown in this name is the group's current one, not this row's.
std::string UpgradeItem::getName() const {
  return mp_Group != nullptr ? mp_Group->getName() : std::string();
}

// The rows point back at their group, so a copied group re-points its own rows.
UpgradeGroup::UpgradeGroup(const UpgradeGroup& other)
    : mstr_Name(other.mstr_Name), mn_Type(other.mn_Type), mlst_Items(other.mlst_Items),
      msv_Level(other.msv_Level) {
  for (UpgradeItem& item : mlst_Items) {
    item.mp_Group = this;
  }
}

UpgradeGroup& UpgradeGroup::operator=(const UpgradeGroup& other) {
  if (this != &other) {
    mstr_Name = other.mstr_Name;
    mn_Type = other.mn_Type;
    // The copied rows still point at the other group until the loop below has run.
    mlst_Items = other.mlst_Items;
    msv_Level = other.msv_Level;
    for (UpgradeItem& item : mlst_Items) {
      item.mp_Group = this;
    }
  }
  return *this;
}

UpgradeItem* UpgradeGroup::getCurrentItem() {
  if (mlst_Items.empty()) {
    return nullptr;
  }
  const int last = static_cast<int>(mlst_Items.size()) - 1;
  // With three rows, level 5 gives row 2 and level -1 gives row 0.
  return &mlst_Items[static_cast<std::size_t>(std::clamp(msv_Level.get(), 0, last))];
}

UpgradeItem* UpgradeGroup::getNextItem() {
  const UpgradeItem* current = getCurrentItem();
  // Counted from the stored level, not the clamped one: with three rows, level 2 gives 3, which is
  // past the end, so there is no next row.
  const std::size_t next = static_cast<std::size_t>(msv_Level.get()) + 1;
  if (current == nullptr || !current->canLevelUp() || next >= mlst_Items.size()) {
    return nullptr;
  }
  return &mlst_Items[next];
}

float UpgradeGroup::getValue() const {
  const UpgradeItem* current = const_cast<UpgradeGroup*>(this)->getCurrentItem();
  return current != nullptr ? current->msv_Value.get() : 0.0f;
}

std::string UpgradeGroup::getName() const {
  if (msv_Level.get() == 0) {
    return KesFormat::format("{0}", KesLocal::get(mstr_Name));
  }
  return KesFormat::format("LV.{1} {0}", KesLocal::get(mstr_Name), msv_Level.get());
}

std::string UpgradeGroup::getExplain(const UpgradeItem* item) const {
  if (item == nullptr) {
    // Without a row given, the current level's row is explained; a group with no rows yields an
    // empty text.
    item = const_cast<UpgradeGroup*>(this)->getCurrentItem();
  }
  if (item == nullptr) {
    return {};
  }
  return KesFormat::format(KesLocal::get(item->mstr_Explain), item->msv_Value.get(),
                           item->msv_Value2.get());
}

int UpgradeGroup::getLevel() const { return msv_Level.get(); }

void UpgradeGroup::addLevel() { msv_Level.add(1); }

void UpgradeGroup::setLevel(int nLevel) {
  // With no rows the size less one is -1, and clamp needs an upper bound not below its lower one,
  // so last is held at 0.
  const int last = std::max(0, static_cast<int>(mlst_Items.size()) - 1);
  msv_Level.set(std::clamp(nLevel, 0, last));
}
