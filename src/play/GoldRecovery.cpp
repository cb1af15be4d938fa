/*
 * Gives gold back in return for a rewarded advert. goldRewardSet() stores the amount and shows the
 * button. A tap asks through a popup, whose yes runs goldRewardStart(), and the advert answers
 * with goldRewardSuccess() or goldRewardFail(). msv_PriceSale holds the amount throughout, so the
 * question, the payment and the closing message use the same value.
 */
#include "play/GoldRecovery.h"

#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Widgets.h"
#include "play/PlayGold.h"
#include "play/PlayServices.h"
#include "play/SceneGame.h"
#include "services/KesAdManager.h"
#include "ui/ButtonSound.h"
#include "ui/PopupManager.h"

STOVANEL_REGISTER_BEHAVIOUR(GoldRecovery)

namespace {
void popup(POPUPTYPE type, const std::string& content, SceneObject* receiver, const std::string& yes) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(type, KesLocal::get("골드 복구"), content, receiver, yes, "");
  }
}
}  // namespace

void GoldRecovery::registerMethods() {
  // The popup and the advert are handed their handlers as names, so each name passed below has its
  // entry here.
  STOVANEL_METHOD(GoldRecovery, cmd_GoldReward_Do);
  STOVANEL_METHOD(GoldRecovery, goldRewardStart);
  STOVANEL_METHOD(GoldRecovery, goldRewardSuccess);
  STOVANEL_METHOD(GoldRecovery, goldRewardFail);
}

SceneObject* GoldRecovery::button() const { return gameObject()->find("btnReward"); }

void GoldRecovery::goldRewardReset() {
  if (SceneObject* b = button()) {
    b->setActive(false);
  }
}

void GoldRecovery::goldRewardSet(std::int64_t price) {
  // Stored before the button is looked up, so the amount is set even when btnReward is not found.
  msv_PriceSale.set(price);
  SceneObject* b = button();
  if (b == nullptr) {
    return;
  }
  b->setActive(true);
  if (SceneObject* holder = b->find("lblGold")) {
    if (Label* label = holder->getComponent<Label>()) {
      label->setText(AmountText::amount(price));
    }
  }
}

void GoldRecovery::cmd_GoldReward_Do() {
  playButtonSound();
  popup(POPUPTYPE::YESNO,
        KesFormat::format(
            KesLocal::get("짧은 동영상 광고를 시청하시면,골드를 일정 부분 복구 할 수 있습니다.{0:n0}골드복구 하겠습니까?"),
            AmountText::amount(msv_PriceSale.get())),
        gameObject(), STOVANEL_METHOD_NAME(GoldRecovery, goldRewardStart));
}

void GoldRecovery::goldRewardStart() {
  KesAdManager* ads = KesAdManager::getInstance();
  if (ads != nullptr && ads->Ready_Rewarded()) {
    ads->Show_Rewarded(gameObject(), STOVANEL_METHOD_NAME(GoldRecovery, goldRewardSuccess), STOVANEL_METHOD_NAME(GoldRecovery, goldRewardFail));
  }
}

void GoldRecovery::goldRewardSuccess() {
  // Hides the button first, so the paid offer cannot be tapped again. Only the button changes:
  // msv_PriceSale keeps its value for the payment and message below.
  goldRewardReset();
  GameData::getInstance()->addGold(msv_PriceSale.get());
  popup(POPUPTYPE::OK, KesFormat::format(KesLocal::get("골드 복구를 완료 하였습니다.{0:n0}골드"), AmountText::amount(msv_PriceSale.get())),
        nullptr, "");
  if (SceneGame* game = SceneGame::getInstance()) {
    game->get<PlayGold>().refreshGold();
  }
  PlayServices::playEffect("STAGECLEAR_JINGLE");
}

// Leaves the button and the amount as they are, so the player can tap again for the same offer.
void GoldRecovery::goldRewardFail() { popup(POPUPTYPE::OK, KesLocal::get("골드 복구를 실패 했습니다."), nullptr, ""); }
