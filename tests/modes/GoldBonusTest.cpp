#include <gtest/gtest.h>

#include "core/KesFormat.h"
#include "ModesFixture.h"

namespace {
class GoldBonusOffer : public ModesTest {
 protected:
  // Play on, with an offer of `gold` for `seconds` slid in.
  void offerUp(std::int64_t gold, int seconds = 10) {
    startPlay(0);
    offer().setOffer(gold, seconds);
    offer().slideIn();
  }
  static bool shown() { return Scene::find("UI Root/UI_GoldBonus")->activeSelf(); }
  static std::string seconds() { return text("UI Root/UI_GoldBonus/Container/lblSec"); }
  // A popup is on screen (one shown from a YES answer counts as closed, but shows).
  static bool asking() {
    return Scene::find("UI Root/UI_PopupOK")->activeSelf() || Scene::find("UI Root/UI_PopupYESNO")->activeSelf();
  }
};

// The count starts at the whole seconds set and the offer slides out on the first frame
// with less than nothing left; a popup holds the count.
TEST_F(GoldBonusOffer, TheCountRunsWhilePlayDoesAndTheOfferSlidesOutBelowZero) {
  offerUp(500);
  EXPECT_EQ(seconds(), "10초");
  EXPECT_EQ(text("UI Root/UI_GoldBonus/Container/lblGold"), "500");
  frames(1);
  EXPECT_EQ(seconds(), "10초");
  frames(60);
  EXPECT_EQ(seconds(), "9초");

  PopupManager::getInstance()->show(POPUPTYPE::OK, "a", "b", nullptr, "", "");
  const float held = offer().timeRemain();
  frames(120);
  EXPECT_FLOAT_EQ(offer().timeRemain(), held);
  closePopup();

  while (offer().timeRemain() >= 0.0f) {
    EXPECT_FALSE(offer().isInvoking("slidOut"));
    frames(1);
  }
  EXPECT_TRUE(offer().isInvoking("slidOut")) << "sliding out";
  EXPECT_TRUE(shown());
  frames(61);
  EXPECT_FALSE(shown()) << "hidden a second later";
}

// Tap, yes, the advert: a second tap meanwhile does nothing; a failed advert lets the
// player try again; a watched one pays gold and lifetime gold and saves at once.
TEST_F(GoldBonusOffer, AnAdvertPaysTheOfferOnceAndAFailedOneMayBeTriedAgain) {
  offerUp(12777);
  videoReady();
  GameData* data = GameData::getInstance();
  const std::int64_t gold = data->getGold();
  const std::int64_t total = data->getGoldTotal();

  offer().cmd_Touch();
  ASSERT_TRUE(asking());
  PopupManager::getInstance()->cmd_YES();
  EXPECT_EQ(ads->rewardedShows, 1);
  offer().cmd_Touch();
  EXPECT_FALSE(asking()) << "a second tap while its advert plays";

  ads->closedEarly();
  frames(1);
  ASSERT_TRUE(asking()) << "the failure is told";
  closePopup();
  EXPECT_EQ(data->getGold(), gold);
  videoReady();
  offer().cmd_Touch();
  ASSERT_TRUE(asking()) << "tried again while time remains";
  PopupManager::getInstance()->cmd_YES();
  ads->watchedToTheEnd();
  frames(1);
  EXPECT_EQ(data->getGold(), gold + 12777);
  EXPECT_EQ(data->getGoldTotal(), total + 12777);
  EXPECT_EQ(text("UI Root/UI_GoldBonus/Container/lblGold"), "12,777");
  EXPECT_EQ(text("UI Root/UI_PopupOK/lblContent"), "보너스 골드를 획득 했습니다.\n\n12,777골드") << "it says how much";
  EXPECT_EQ(text("UI Root/UI_Ingame/Gold/GoldLabel"), KesFormat::n0(gold + 12777));
  EXPECT_EQ(offer().timeRemain(), 0.0f);
  EXPECT_TRUE(offer().isInvoking("slidOut"));

  GameData* reloaded = GameData::getInstance();
  ASSERT_TRUE(reloaded->load());
  EXPECT_EQ(reloaded->getGold(), gold + 12777) << "saved with the payment";
}

TEST_F(GoldBonusOffer, WithNoAdvertReadyItSaysSoAndTheOfferStays) {
  offerUp(100);
  offer().cmd_Touch();
  PopupManager::getInstance()->cmd_YES();
  EXPECT_EQ(ads->rewardedShows, 0);
  EXPECT_TRUE(asking()) << "not ready yet";
  closePopup();
  offer().cmd_Touch();
  EXPECT_TRUE(asking());
}
}  // namespace
