/*
 * Fills the dialog for one world and, when the player confirms, passes that world's index to the
 * map. Filling starts by clearing what the last world left, then writes the texts and copies the
 * picture from the world's card on the map. The item pointer kept at that point is what the buy
 * command reads later. The picture slot also holds the reward, object count and bonus labels, so
 * without the slot these are skipped.
 */
#include "scenes/UI_WorldOpen.h"

#include "catalog/WorldItem.h"
#include "core/AmountText.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Widgets.h"
#include "scenes/SceneWorld.h"
#include "scenes/StageRules.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/InterfaceWrites.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_WorldOpen)

namespace {
constexpr const char* kPanel = "UI_WorldOpen";
constexpr const char* kPicture = "WorldImage";
// Depths count within the dialog: the picture lies two above its slot's frame.
constexpr int kPictureDepth = 2;



}  // namespace

void UI_WorldOpen::fields(FieldVisitor& v) {
  v.ref("mlbl_WorldName", mlbl_WorldName);
  v.ref("mlbl_Explain", mlbl_Explain);
  v.ref("mlbl_Gold", mlbl_Gold);
  v.ref("mp_WorldImage_1_0", mp_WorldImage_1_0);
}

void UI_WorldOpen::registerMethods() {
  STOVANEL_METHOD(UI_WorldOpen, cmd_Close);
  STOVANEL_METHOD(UI_WorldOpen, cmd_Buy);
}

void UI_WorldOpen::reset() {
  mp_WorldItemBuy = nullptr;
  if (mp_WorldImage_1_0 != nullptr) {
    // Finds the copy by the name showPicture gave it; left in place, it would stay under the next
    // world's picture.
    if (SceneObject* picture = mp_WorldImage_1_0->find(kPicture)) {
      Scene::destroy(picture);
    }
    showObject(mp_WorldImage_1_0, false);
  }
  setLabelText(mlbl_WorldName, "");
  showObject(mlbl_Explain, false);
  showObject(mlbl_Gold, false);
}

void UI_WorldOpen::setWorldItem(WorldItem* item) {
  reset();
  mp_WorldItemBuy = item;
  if (item == nullptr) {
    return;
  }
  setLabelText(mlbl_WorldName, KesLocal::get(item->getName()));
  // Gold has a label of its own, and every other kind of price shares mlbl_Explain; reset has
  // hidden both, so just one shows.
  SceneObject* price = item->getPriceType() == PRICE::GOLD ? mlbl_Gold : mlbl_Explain;
  showObject(price, true);
  setLabelText(price, item->getPriceString());
  showPicture(*item);
  if (mp_WorldImage_1_0 == nullptr) {
    return;
  }
  setLabelText(mp_WorldImage_1_0->find("lblGold"), AmountText::amount(item->mn_ClearReward));
  setLabelText(mp_WorldImage_1_0->find("lblPart"), KesFormat::format(KesLocal::get("물품 개수 : {0}"), AmountText::amount(item->mn_GoodsMax)));
  SceneObject* success = mp_WorldImage_1_0->find("lblSuccess");
  // Hidden at zero, so a text left by an earlier world is not seen.
  showObject(success, item->mf_ClearRewardSuccess > 0.0f);
  if (item->mf_ClearRewardSuccess > 0.0f) {
    setLabelText(success, StageRules::bonusOnCompletionText(item->mf_ClearRewardSuccess));
  }
  showObject(mp_WorldImage_1_0, true);
}

void UI_WorldOpen::showPicture(const WorldItem& item) {
  // The card's picture, when the map found one for this world; the slot stays empty
  // otherwise.
  const SceneWorld* map = SceneWorld::getInstance();
  SceneObject* card = map != nullptr ? map->card(item.mn_Index) : nullptr;
  SceneObject* original = card != nullptr ? card->find("worldimage") : nullptr;
  if (original == nullptr || mp_WorldImage_1_0 == nullptr) {
    return;
  }
  SceneObject* copy = Scene::instantiate(original, mp_WorldImage_1_0->position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  copy->setName(kPicture);
  copy->setParent(mp_WorldImage_1_0, true);
  // Set after parenting, so the copy takes the slot's scale rather than the card's.
  copy->setLocalScale(glm::vec3(1.0f));
  if (Widget* widget = Widget::of(copy)) {
    const Widget* slot = Widget::of(mp_WorldImage_1_0);
    // A slot at depth 10 puts the picture at 12; a slot without a widget counts as 0 and gives 2.
    widget->depth = (slot != nullptr ? slot->depth : 0) + kPictureDepth;
  }
}

void UI_WorldOpen::cmd_Close() {
  playButtonSound();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI(kPanel);
  }
}

void UI_WorldOpen::cmd_Buy() {
  playButtonSound();
  if (mp_WorldItemBuy == nullptr) {
    return;
  }
  // Read before the dialog is hidden, so the hand-over no longer needs the item.
  const int index = mp_WorldItemBuy->mn_Index;
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI(kPanel);
  }
  if (SceneWorld* map = SceneWorld::getInstance()) {
    map->selectWorldBuy(index);
  }
}
