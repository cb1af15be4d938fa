// Gold income: the timed buff, coins flying to the gold icon, the gold label.
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/InGameGold.h"
#include "play/SceneGame.h"

// Raises gold amounts while the timed buff lasts, sends coins to the gold icon and redraws the
// label. With 50 percent, 200 becomes 300; without time left the amount passes unchanged. The
// coins carry their amount to InGameGold, and the label reads the balance from GameData.
std::int64_t SceneGame::calcGoldBuff(std::int64_t value) const {
  const GameData* data = GameData::getInstance();
  if (!(data->msv_GoldUpRemainTime.get() > 0.0f)) {
    return value;
  }
  const double percent = static_cast<double>(data->msv_GoldUpPercent.get());
  return value + static_cast<std::int64_t>(static_cast<double>(value) * (percent / 100.0));
}

void SceneGame::cmd_AddGold(std::int64_t nAmount, const glm::vec3& position) {
  int coins = 1;
  if (mbln_GoldUpMode) {
    // Whole hundreds add coins, and each coin carries the full amount: 250 percent gives 3 coins,
    // so three times the gold.
    coins = msv_GoldUpPercent.get() / 100 + 1;
    if (coins < 1) {
      return;
    }
  }
  if (mprefab_Gold == nullptr) {
    return;
  }
  for (int i = 0; i < coins; ++i) {
    SceneObject* coin = Scene::instantiate(mprefab_Gold, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    if (auto* gold = coin->getComponent<InGameGold>()) {
      gold->cmd_SetGold(nAmount);
      gold->mp_Target = mUI_Gold;
    }
    coin->setParent(mUI_Effect, true);
    placeOnUI(coin, worldToUIPoint(position));
    if (auto* gold = coin->getComponent<InGameGold>()) {
      // Started last, once the amount, target, parent and starting place are all set.
      gold->cmd_Move();
    }
    if (mbln_TimeAttackMode) {
      // Inside the loop, so extra coins raise the time attack total as well.
      msv_TimeAttackGold.set(msv_TimeAttackGold.get() +
                             nAmount * static_cast<std::int64_t>(msv_TimeAttackMultiply.get()));
    }
  }
}

void SceneGame::cmd_RefreshGold() {
  if (mUI_GoldLabel != nullptr) {
    if (auto* label = mUI_GoldLabel->getComponentInChildren<Label>(true)) {
      label->setText(KesFormat::n0(GameData::getInstance()->getGold()));
    }
  }
  if (mUI_GoldTween != nullptr) {
    if (auto* tween = TweenAnimation::on(mUI_GoldTween)) {
      tween->restart();
    }
  }
}
