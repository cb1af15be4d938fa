/*
 * Turns one weapon level's data into translated display text and its model template, and tells
 * whether the level can be left.
 */
#include "catalog/WeaponItem.h"

#include "core/AmountText.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Scene.h"

std::string WeaponItem::getName() const { return KesLocal::get(mstr_Name); }

std::string WeaponItem::getNameLevel() const {
  // Levels are shown from 1, so index 0 reads LV.1.
  return KesFormat::format("LV.{0} {1}", mn_Index + 1, getName());
}

std::string WeaponItem::getExplain() const {
  return KesFormat::format(KesLocal::get("힘 {0}"), AmountText::amount(msv_Attack.get()));
}

const SceneObject* WeaponItem::getPrefab() const {
  const SceneObject* weapon = Resources::load("Weapons/" + mstr_PrefabName);
  if (weapon != nullptr) {
    // The held weapon is built at its holder's origin whatever the model was saved at.
    const_cast<SceneObject*>(weapon)->setLocalPosition(glm::vec3(0.0f));
  }
  return weapon;
}

// A negative price or chance marks a level with no way up; zero passes both tests.
bool WeaponItem::canLevelUp() const { return msv_Price.get() >= 0 && msv_Percent.get() >= 0.0f; }
