/*
 * Turns a broken block's gold into coins that fly to the gold icon. payBlock adds the upgrade's
 * share, then the timed buff's share, and addGold sends the result out as one or more coins. The
 * amount travels with the coin through setGold; addGold itself does not change the balance in
 * GameData, which refreshGold reads for the label.
 */
#include "play/PlayGold.h"

#include "core/AmountText.h"
#include "core/GameData.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/InGameGold.h"
#include "play/PlayServices.h"
#include "play/PlayState.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayGold)

void PlayGold::fields(FieldVisitor& v) {
  v.ref("mprefab_Gold", mprefab_Gold);
  v.ref("mUI_Gold", mUI_Gold);
  v.ref("mUI_GoldLabel", mUI_GoldLabel);
  v.ref("mUI_GoldTween", mUI_GoldTween);
}

// The bonus is truncated: 250 gold at 2.5 percent earns 6.25, so 256 is paid.
std::int64_t PlayGold::withUpgrade(std::int64_t blockGold, float percent) {
  // The product in single precision, the share in double, as the game has always paid.
  const auto bonus = static_cast<std::int64_t>(static_cast<double>(static_cast<float>(blockGold) * percent) * 0.01);
  return blockGold + bonus;
}

void PlayGold::payBlock(std::int64_t blockGold, const glm::vec3& position) {
  // The buff works on the upgraded amount: 256 with a 50 percent buff becomes 384.
  addGold(calcGoldBuff(withUpgrade(blockGold, PlayServices::upgradeValue(UPGRADE::GOLDUP))), position);
}

std::int64_t PlayGold::calcGoldBuff(std::int64_t value) const {
  const GameData* data = GameData::getInstance();
  if (!(data->buffs().hasGoldUp())) {
    return value;
  }
  const double percent = static_cast<double>(data->buffs().getGoldUpPercent());
  return value + static_cast<std::int64_t>(static_cast<double>(value) * (percent / 100.0));
}

void PlayGold::setGoldUpMode(bool on, int percent) {
  mbln_GoldUpMode = on;
  msv_GoldUpPercent.set(percent);
}

void PlayGold::startTimeAttackPool(int multiply) {
  msv_TimeAttackMultiply.set(multiply);
  msv_TimeAttackGold.set(0);
}

// Whole division: 100 percent gives 2 coins and 300 gives 4.
int PlayGold::coinsPerPayment() const { return mbln_GoldUpMode ? msv_GoldUpPercent.get() / 100 + 1 : 1; }

void PlayGold::addGold(std::int64_t nAmount, const glm::vec3& position) {
  const int coins = coinsPerPayment();
  if (mprefab_Gold == nullptr) {
    return;
  }
  const PlayState& state = part<PlayState>();
  for (int i = 0; i < coins; ++i) {
    SceneObject* coin = Scene::instantiate(mprefab_Gold, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    auto* gold = coin->getComponent<InGameGold>();
    if (gold != nullptr) {
      // Every coin carries the full amount, not a share of it, so the number of coins multiplies
      // the payment.
      gold->setGold(nAmount);
      gold->mp_Target = mUI_Gold;
    }
    coin->setParent(state.effectLayer(), true);
    PlayState::placeOnUI(coin, state.worldToUIPoint(position));
    if (gold != nullptr) {
      // Started last, once the coin has its amount, target, parent and starting place.
      gold->move();
    }
    if (state.isTimeAttack()) {
      // Counted per coin: three coins of 50 with a multiplier of 2 add 300.
      msv_TimeAttackGold.add(nAmount * static_cast<std::int64_t>(msv_TimeAttackMultiply.get()));
    }
  }
}

void PlayGold::refreshGold() {
  if (mUI_GoldLabel != nullptr) {
    if (auto* label = mUI_GoldLabel->getComponentInChildren<Label>(true)) {
      label->setText(AmountText::amount(GameData::getInstance()->getGold()));
    }
  }
  if (mUI_GoldTween != nullptr) {
    if (auto* tween = TweenAnimation::on(mUI_GoldTween)) {
      tween->restart();
    }
  }
}
