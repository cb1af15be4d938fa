/*
 * Gives one world's price and progress as display text, and builds the diorama that shows it. The
 * platform picks the price kind, and that kind picks the text. A diorama takes two steps:
 * getGameObject makes the copy, then setGameObjectInfo shows the objects listed in mlst_Completes.
 */
#include "catalog/WorldItem.h"

#include "catalog/WorldManager.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Device.h"
#include "platform/Scene.h"

std::function<int()> WorldItem::mp_InstalledGameCount;

PRICE WorldItem::getPriceType() const {
  return Device::platform() == RuntimePlatform::IPhonePlayer ? mn_PriceTypeIOS : mn_PriceType;
}

std::string WorldItem::getPriceString() const {
  switch (getPriceType()) {
    case PRICE::GOLD:
      return AmountText::amount(msv_Price.get());
    case PRICE::TOC:
      // An unset mp_InstalledGameCount counts as 0 installs, since calling an empty std::function
      // would throw.
      return KesFormat::format(KesLocal::get("추천 게임 {0}개 설치시 오픈\n({1}회 설치 완료)"),
                               AmountText::amount(msv_Price.get()),
                               AmountText::amount(mp_InstalledGameCount ? mp_InstalledGameCount() : 0));
    case PRICE::AD:
      return KesFormat::format(KesLocal::get("골드 증가 {0}회 사용시 오픈\n({1}회 사용 완료)"),
                               AmountText::amount(msv_Price.get()),
                               AmountText::amount(GameData::getInstance()->getADCount()));
    // PRICE::OPEN and unknown table values have no price to show.
    default:
      return {};
  }
}

std::string WorldItem::getName() const { return KesLocal::get(mstr_Name); }

float WorldItem::getCompletePercent() const {
  // Zero goods would divide by zero below; otherwise the result is a fraction, so 3 of 12 gives
  // 0.25.
  if (mn_GoodsMax <= 0) {
    return 0.0f;
  }
  return static_cast<float>(mlst_Completes.size()) / static_cast<float>(mn_GoodsMax);
}

std::string WorldItem::getCompleteString() const {
  return KesFormat::format("{0}/{1}", AmountText::amount(static_cast<std::int64_t>(mlst_Completes.size())),
                           AmountText::amount(mn_GoodsMax));
}

SceneObject* WorldItem::getGameObject() const {
  const SceneObject* world = WorldManager::getTemplate(mstr_WorldImage);
  if (world == nullptr) {
    return nullptr;
  }
  return Scene::instantiate(world, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

void WorldItem::setGameObjectInfo(SceneObject* obj) const {
  SceneObject* objects = obj != nullptr ? obj->find("objects") : nullptr;
  if (objects == nullptr) {
    return;
  }
  // Everything is hidden first, so objects already active in the copy do not stay visible.
  for (int i = 0; i < objects->childCount(); ++i) {
    objects->child(i)->setActive(false);
  }
  for (int index : mlst_Completes) {
    // An index beyond the diorama's children is skipped.
    if (index >= 0 && index < objects->childCount()) {
      objects->child(index)->setActive(true);
    }
  }
}
