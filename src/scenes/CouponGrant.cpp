/*
 * Applies one coupon reward to the game. grant branches on the reward's kind, changes a world, the
 * gold or a buff, builds the translated message for the caller and saves once at the end.
 */
#include "scenes/CouponGrant.h"

#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/AmountText.h"
#include "core/CouponReward.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"

namespace CouponGrant {
std::optional<Granted> grant(const CouponReward& reward) {
  GameData* data = GameData::getInstance();
  Granted granted;
  switch (reward.kind) {
    case CouponReward::Kind::World: {
      WorldManager* worlds = WorldManager::getInstance();
      // For this kind the amount is not a quantity but the number the world is looked up by.
      WorldItem* world = worlds != nullptr ? worlds->getItem(static_cast<int>(reward.amount)) : nullptr;
      if (world == nullptr) {
        // Leaves before anything is changed or saved.
        return std::nullopt;
      }
      world->mbln_Open = true;
      // Only this case sets openedWorld; after the other kinds it is still -1.
      granted.openedWorld = world->mn_Index;
      granted.message = KesFormat::format(KesLocal::get("쿠폰을 사용하여 월드를 오픈 했습니다.\n\n {0}"),
                                          KesLocal::get(world->getName()));
      break;
    }
    case CouponReward::Kind::Gold:
      data->addGold(reward.amount);
      // Given the same amount as addGold, so the gold total keeps step with the gold granted.
      data->addGoldTotal(reward.amount);
      granted.message = KesFormat::format(KesLocal::get("쿠폰을 사용하여 골드를 획득 했습니다.\n\n {0:n0}골드"), AmountText::amount(reward.amount));
      break;
    case CouponReward::Kind::GoldUp:
      data->buffs().setGoldUp(static_cast<float>(reward.percent), static_cast<float>(reward.seconds));
      granted.message = KesFormat::format(KesLocal::get("골드 증가 효과가 적용 되었습니다."), reward.percent, reward.seconds);
      break;
    case CouponReward::Kind::SuccessUp:
      data->buffs().setSuccessUp(static_cast<float>(reward.percent), static_cast<float>(reward.seconds));
      granted.message =
          KesFormat::format(KesLocal::get("강화 성공 증가 효과가 적용 되었습니다."), reward.percent, reward.seconds);
      break;
  }
  data->save();
  return granted;
}
}  // namespace CouponGrant
