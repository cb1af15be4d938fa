/*
 * Runs the world map: it fills the worlds' cards from the catalogue, keeps the gold label, zoom
 * and scroll position up to date, and acts on the player's taps. start() lays the map out, and
 * refresh() redraws the cards and binds each tap to selectWorld(). That call enters an open world
 * through the stage scene, or hands a closed one to its dialog, while selectWorldBuy() does the
 * opening. A coupon's answer comes back by method name and ends in worldOpen() or a gold refresh.
 * Zoom, scroll and the chosen world are kept in GameData's world map state, which start() reads
 * back.
 */
#include "scenes/SceneWorld.h"

#include "catalog/TutorialManager.h"
#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/AmountText.h"
#include "core/CouponReward.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "platform/Widgets.h"
#include "scenes/CardTextSize.h"
#include "scenes/CouponGrant.h"
#include "scenes/MapGridLayout.h"
#include "scenes/UI_WorldOpen.h"
#include "scenes/WorldCard.h"
#include "services/NetworkManager.h"
#include "services/SignInGate.h"
#include "services/SocialManager.h"
#include "services/UI_Ranking.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/InterfaceWrites.h"

// One pointer per thread: it is null on a thread where awake() has not run, so getInstance() has
// to be called from the scene's own thread.
thread_local SceneWorld* SceneWorld::pInstance = nullptr;

STOVANEL_REGISTER_BEHAVIOUR(SceneWorld)

namespace {
constexpr const char* kScrollView = "UI Root/WorldScroll/Scroll View";
constexpr const char* kGrid = "UI Root/WorldScroll/Scroll View/Grid";
constexpr const char* kCouponPanel = "UI_Coupon";
constexpr float kOpenEffectScale = 0.1f;
// The name a world's picture takes inside its card.
constexpr const char* kCardPicture = "worldimage";




void openSound() {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect("WORLD_OPEN", 0.0f);
  }
}

// Both arguments are lookup keys for KesLocal, so changing a literal at a call also changes which
// translation is looked up.
void popupOK(const char* header, const char* content) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, KesLocal::get(header), KesLocal::get(content), nullptr, {}, {});
  }
}

// Looked up afresh at each call. It is null when the scene lacks the view or its ScrollPanel, and
// the callers then skip their scrolling work.
ScrollPanel* scrollView() {
  SceneObject* view = Scene::find(kScrollView);
  return view != nullptr ? view->getComponent<ScrollPanel>() : nullptr;
}
}  // namespace

void SceneWorld::fields(FieldVisitor& v) {
  v.ref("mp_Grid", mp_Grid);
  v.ref("mp_OpenEffect", mp_OpenEffect);
  v.ref("mlst_WorldImage", mlst_WorldImage);
  v.ref("mp_UICamera", mp_UICamera);
  v.ref("mp_EffectCamera", mp_EffectCamera);
  v.ref("mlbl_Gold", mlbl_Gold);
  v.ref("mlbl_Coupon", mlbl_Coupon);
}

// cmd_Coupon_Use() passes couponUseSuccess and couponUseFail on by name, so both have to stay in
// this list for the answer to arrive.
void SceneWorld::registerMethods() {
  STOVANEL_METHOD(SceneWorld, refresh);
  STOVANEL_METHOD(SceneWorld, cmd_Zoom);
  STOVANEL_METHOD(SceneWorld, cmd_Ranking_Open);
  STOVANEL_METHOD(SceneWorld, cmd_Coupon_Open);
  STOVANEL_METHOD(SceneWorld, cmd_Coupon_Close);
  STOVANEL_METHOD(SceneWorld, cmd_Coupon_Use);
  STOVANEL_METHOD(SceneWorld, couponUseSuccess);
  STOVANEL_METHOD(SceneWorld, couponUseFail);
}

void SceneWorld::awake() {
  pInstance = this;
  // Coupons are not offered in the App Store's build.
  if (Device::platform() == RuntimePlatform::IPhonePlayer) {
    showObject(Scene::find("UI Root/UI_TItle/button_coupon"), false);
  }
}

// Cleared only while it still points here: if another map's awake() has run before this one is
// destroyed, the newer pointer must survive.
void SceneWorld::onDestroy() {
  if (pInstance == this) {
    pInstance = nullptr;
  }
}

void SceneWorld::start() {
  if (const SceneObject* grid = Scene::find(kGrid)) {
    const Grid* layout = grid->getComponent<Grid>();
    // Measured before refreshZoom() moves the grid, because both views are placed from this edge.
    // Half a cell lies above the grid's own position: at y 100 with cells 200 high, the top is
    // 200.
    mf_GridTop = grid->localPosition().y + (layout != nullptr ? 0.5f * layout->cellHeight : 0.0f);
  }
  refresh();
  refreshZoom();
  // Comes after refreshZoom(), since the stored position is held within the content, whose length
  // depends on the zoom's scale and columns.
  restoreScroll();
  if (WorldManager* worlds = WorldManager::getInstance()) {
    // The callback holds a bare `this`, so it may run only while this scene exists.
    worlds->setGoldRefresh(gameObject(), [this] { refreshGold(); });
    worlds->clearRewardRefresh();
  }
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    tutorials->show(TUTORIAL::WELCOME);
  }
}

void SceneWorld::update() {
  GameData* data = GameData::getInstance();
  data->update();
  data->addPlayTime(Time::unscaledDeltaTime());
}

// The bounds are checked here, so refresh() and worldOpenEffect() can pass a world's index without
// knowing how many cards the grid has; on null they leave that card out.
SceneObject* SceneWorld::card(int nIndex) const {
  if (mp_Grid == nullptr || nIndex < 0 || nIndex >= mp_Grid->childCount()) {
    return nullptr;
  }
  return mp_Grid->child(nIndex);
}

// Cards are matched by the world's mn_Index, not by its place in the manager's list, and a world
// without a card is passed over. The gold is refreshed even when there is no WorldManager.
void SceneWorld::refresh() {
  if (WorldManager* worlds = WorldManager::getInstance()) {
    for (int i = 0; i < worlds->getCount(); ++i) {
      WorldItem* world = worlds->getItem(i);
      if (SceneObject* slot = card(world->mn_Index)) {
        refreshCard(*world, slot);
      }
    }
  }
  refreshGold();
}

// WorldCard::view() settles the card's state and texts; this method only shows, hides and fills
// the card's named children, so it can run again on the same card after any change.
void SceneWorld::refreshCard(WorldItem& world, SceneObject* slot) {
  const WorldCardView view = WorldCard::view(world);
  setLabelText(slot->find("lblName"), view.name);
  setLabelText(slot->find("lblComplete"), view.completeText);
  const bool zoomedOut = GameData::getInstance()->worldMap().isZoom();
  SceneObject* bonus = slot->find("lblPercent");
  showObject(bonus, !view.bonusText.empty());
  setLabelText(bonus, view.bonusText);

  if (Button* button = slot->getComponent<Button>()) {
    // Rebound on every refresh, so a card never calls twice.
    const int index = world.mn_Index;
    button->setOnClick([this, index] { selectWorld(index); });
  }
  // Every card shows its world's picture, a completed world's too: it is the player's work.
  if (slot->find(kCardPicture) == nullptr && mlst_WorldImage != nullptr) {
    if (SceneObject* picture = mlst_WorldImage->find(world.mstr_WorldImage)) {
      // The picture is moved out of mlst_WorldImage, not copied. Its new name is what the test
      // above finds on the next refresh.
      picture->setParent(slot, false);
      picture->setLocalPosition(glm::vec3(0.0f));
      picture->setName(kCardPicture);
    }
  }
  showObject(slot->find("Lock_Price"), false);

  SceneObject* lock = slot->find("Lock");
  SceneObject* complete = slot->find("Complete");
  SceneObject* progress = slot->find("Progress");
  // An open, unfinished world shows Progress and lblComplete, with Lock and Complete hidden;
  // finishing it swaps the first two for Complete.
  showObject(lock, !view.open);
  showObject(complete, view.complete);
  showObject(progress, view.open && !view.complete);
  showObject(slot->find("lblComplete"), view.open && !view.complete);
  if (view.complete) {
    setLabelText(complete->find("Generate"), view.generateText);
  } else if (view.open && progress != nullptr) {
    // On the smaller cards the gauge and the count above it tell the progress.
    showObject(progress->find("Label"), !zoomedOut);
    setLabelText(progress->find("Label"), view.progressText);
    const SceneObject* gaugeObject = progress->find("gauge");
    if (Sprite* gauge = gaugeObject != nullptr ? gaugeObject->getComponent<Sprite>() : nullptr) {
      gauge->setFillAmount(view.gaugeFill);
    }
  }
  if (!view.open && lock != nullptr) {
    using Label = WorldCardView::PriceLabel;
    const std::pair<const char*, Label> prices[] = {
        {"Price/lbl_GoldPrice", Label::Gold}, {"Price/lbl_InappAD", Label::Adverts}, {"Price/lbl_InappTOC", Label::Installs}};
    // At most one entry matches the world's kind of price; when none does, all three labels stay
    // hidden.
    for (const auto& [path, kind] : prices) {
      SceneObject* price = lock->find(path);
      showObject(price, view.priceLabel == kind);
      if (view.priceLabel == kind) {
        setLabelText(price, zoomedOut ? view.shortPriceText : view.priceText);
      }
    }
  }
}

void SceneWorld::refreshGold() { setLabelText(mlbl_Gold, AmountText::amount(GameData::getInstance()->getGold())); }

// A closed world is not opened by the tap: its dialog is given the world first and shown after,
// and the opening itself is left to selectWorldBuy().
void SceneWorld::selectWorld(int nIndex) {
  playButtonSound();
  WorldManager* worlds = WorldManager::getInstance();
  WorldItem* world = worlds != nullptr ? worlds->getItem(nIndex) : nullptr;
  if (world == nullptr) {
    return;
  }
  UIManager* ui = UIManager::getInstance();
  if (!world->mbln_Open) {
    SceneObject* panel = ui != nullptr ? ui->getUI("UI_WorldOpen") : nullptr;
    if (UI_WorldOpen* dialog = panel != nullptr ? panel->getComponent<UI_WorldOpen>() : nullptr) {
      dialog->setWorldItem(world);
      ui->showUI("UI_WorldOpen");
    }
    return;
  }
  GameData* data = GameData::getInstance();
  // The chosen world and the scroll position go into GameData before save(), so that the save
  // includes both. The scene change comes last, because the stage reads the chosen world from
  // there.
  data->worldMap().setWorkWorldItem(world);
  storeScroll();
  data->save();
  Scene::loadScene("SceneStage");
}

// openWorld() checks the price and opens the world in one call. Only Opens leads to a save and the
// celebration; the other results at most tell the player what is still lacking.
void SceneWorld::selectWorldBuy(int nIndex) {
  WorldManager* worlds = WorldManager::getInstance();
  if (worlds == nullptr || worlds->getItem(nIndex) == nullptr) {
    return;
  }
  switch (worlds->openWorld(nIndex)) {
    case WorldOpenCheck::Opens:
      // Kept before it is celebrated: a game closed during the effect still has the world.
      GameData::getInstance()->save();
      worldOpen(nIndex);
      refreshGold();
      break;
    case WorldOpenCheck::NotEnoughGold:
      popupOK("월드 오픈", "골드가 부족합니다.");
      break;
    case WorldOpenCheck::NotEnoughAdverts:
      popupOK("월드 오픈", "게임 내에서 골드 증가를 더 사용해 보세요.\n\n횟수가 채워지면 오픈 할 수 있습니다.");
      break;
    case WorldOpenCheck::NotEnoughInstalls:
      // The panel and its hint appear only if the sign-in gate lets the player pass.
      if (SignInGate::pass(SignInFeature::RecommendedGames, gameObject())) {
        if (UIManager* ui = UIManager::getInstance()) {
          ui->showUI("UI_Recommend");
        }
        popupOK("월드 오픈", "추천 게임을 설치해 주세요.\n\n횟수가 채워지면 오픈 할 수 있습니다.");
      }
      break;
    case WorldOpenCheck::NotForSale:
      break;
  }
}

// Shared by a purchase and a coupon. If the effect cannot be placed, the card is still refreshed
// and the sound still asked for.
void SceneWorld::worldOpen(int nIndex) {
  worldOpenEffect(nIndex);
  refresh();
  openSound();
}

// The interface and the effects have separate cameras, so the card's place is carried over through
// screen coordinates: from the UI camera's world to the screen, then into the effect camera's
// world.
void SceneWorld::worldOpenEffect(int nIndex) {
  SceneObject* slot = card(nIndex);
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  const Camera* effects = mp_EffectCamera != nullptr ? mp_EffectCamera->getComponent<Camera>() : nullptr;
  if (slot == nullptr || mp_OpenEffect == nullptr || ui == nullptr || effects == nullptr) {
    return;
  }
  const glm::vec3 screen = ui->worldToScreenPoint(slot->position());
  const glm::vec3 at = effects->screenToWorldPoint(screen);
  SceneObject* effect = Scene::instantiate(mp_OpenEffect);
  // The world position is set after joining the card, since a change of parent that keeps the
  // local position would shift it. The scale is local and multiplies with the grid's: 0.1 under a
  // grid scaled to 0.5 comes out as 0.05.
  effect->setParent(slot, false);
  effect->setPosition({at.x, at.y, 0.0f});
  effect->setLocalScale(glm::vec3(kOpenEffectScale));
}

// The flag is toggled first because both refreshes read it: refreshZoom() for the scale and
// columns, refresh() for the short price and the progress label.
void SceneWorld::cmd_Zoom() {
  playButtonSound();
  GameData* data = GameData::getInstance();
  data->worldMap().toggleZoom();
  refreshZoom();
  refresh();
  data->save();
}

void SceneWorld::refreshZoom() {
  SceneObject* grid = Scene::find(kGrid);
  if (grid == nullptr) {
    return;
  }
  const float scale = MapGridLayout::viewScale(GameData::getInstance()->worldMap().isZoom());
  grid->setLocalScale(glm::vec3(scale));
  for (int i = 0; i < grid->childCount(); ++i) {
    keepCardTextReadable(grid->child(i), scale);
  }
  Grid* layout = grid->getComponent<Grid>();
  ScrollPanel* view = scrollView();
  if (layout == nullptr) {
    return;
  }
  if (view != nullptr) {
    const MapGridPlacement placement =
        MapGridLayout::place({layout->cellWidth, layout->cellHeight}, scale, grid->childCount(),
                             view->clipRect.x + view->clipOffset.x, view->clipRect.z, mf_GridTop);
    // The column count has to be set before reposition() arranges the cards by it. The grid's
    // depth is left as it was.
    layout->maxPerLine = placement.columns;
    grid->setLocalPosition({placement.origin.x, placement.origin.y, grid->localPosition().z});
  }
  layout->reposition();
  // The list is longer or shorter now: a window scrolled down past its new end would
  // show only sky.
  if (view != nullptr) {
    view->keepContentInView();
  }
}

void SceneWorld::restoreScroll() {
  if (ScrollPanel* view = scrollView()) {
    const GameData* data = GameData::getInstance();
    view->restore(data->worldMap().getScrollView(), data->worldMap().getOffset());
    // A position kept by an older list of worlds may lie past this one's end.
    view->keepContentInView();
  }
}

// Stores the panel's position and its clip offset as a pair, the same two values restoreScroll()
// hands back to the panel.
void SceneWorld::storeScroll() {
  if (ScrollPanel* view = scrollView()) {
    const glm::vec3 at = view->gameObject()->localPosition();
    GameData::getInstance()->worldMap().setScroll({at.x, at.y}, view->clipOffset);
  }
}

void SceneWorld::cmd_Ranking_Open() {
  playButtonSound();
  UI_Ranking::openFrom(gameObject());
}

// Without a UIManager the gate is not even asked, so no sign-in is requested for a panel that
// could not be shown.
void SceneWorld::cmd_Coupon_Open() {
  playButtonSound();
  UIManager* ui = UIManager::getInstance();
  if (ui != nullptr && SignInGate::pass(SignInFeature::Coupon, gameObject())) {
    ui->showUI(kCouponPanel);
  }
}

void SceneWorld::cmd_Coupon_Close() {
  playButtonSound();
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI(kCouponPanel);
  }
}

// Sends the text as typed. The panel stays open meanwhile; couponUseSuccess() is what hides it
// once the answer is in.
void SceneWorld::cmd_Coupon_Use() {
  playButtonSound();
  NetworkManager* network = NetworkManager::getInstance();
  const SocialManager* social = SocialManager::getInstance();
  const InputField* field = mlbl_Coupon != nullptr ? mlbl_Coupon->getComponent<InputField>() : nullptr;
  if (network == nullptr || social == nullptr || field == nullptr) {
    return;
  }
  network->send_Coupon(social->getUserID(), field->value, gameObject(), STOVANEL_METHOD_NAME(SceneWorld, couponUseSuccess),
                       STOVANEL_METHOD_NAME(SceneWorld, couponUseFail));
}

void SceneWorld::couponUseSuccess(const std::string& reward) {
  // A reward the game cannot read, or of a kind it does not know, closes the dialog
  // and gives nothing.
  const std::optional<CouponReward> parsed = parseCouponReward(reward);
  const std::optional<CouponGrant::Granted> granted =
      parsed ? CouponGrant::grant(*parsed) : std::optional<CouponGrant::Granted>{};
  if (granted) {
    // World indexes start at 0, so a negative value means the coupon opened no world. worldOpen()
    // refreshes the gold too, which is why only the other branch asks for it.
    if (granted->openedWorld >= 0) {
      worldOpen(granted->openedWorld);
    } else {
      refreshGold();
      openSound();
    }
    if (PopupManager* popups = PopupManager::getInstance()) {
      popups->show(POPUPTYPE::OK, KesLocal::get("쿠폰"), granted->message, nullptr, {}, {});
    }
  }
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI(kCouponPanel);
  }
}

// The server's own message has told the player why; the dialog stays for another try.
void SceneWorld::couponUseFail() {}
