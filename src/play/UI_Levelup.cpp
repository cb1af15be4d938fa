/*
 * Plays a decided weapon level-up attempt in front of its own camera. set places the old and the
 * new model, shakes the old one and starts a timer; complete then shows the new model or the
 * failure. Once a success is shown, update keeps the new model turning until cmd_Close. cmd_Skip
 * brings complete forward, and mbln_Prev lets only one call show the result. Models and effects
 * are held by handle, so objects the scene has freed read as null.
 */
#include "play/UI_Levelup.h"

#include "core/KesUtility.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/GoldRecovery.h"
#include "play/PlayAttack.h"
#include "play/PlayInterstitial.h"
#include "play/PlayLevelUp.h"
#include "play/PlayServices.h"
#include "play/SceneGame.h"
#include "ui/ButtonSound.h"
#include "ui/UIManager.h"
#include "ui/UI_BackKeyScene.h"
#include "ui/InterfaceWrites.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_Levelup)

namespace {
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
constexpr float kShowSeconds = 2.5f;
// The models stand this far in front of the level-up camera, this large.
constexpr float kModelDepth = 1000.0f;
constexpr float kModelScale = 500.0f;
// One full turn in 2.5 seconds, or 144 degrees per second.
constexpr float kTurnDegreesPerSecond = 360.0f / 2.5f;
// The old model's shake lasts longer than any show.
constexpr float kShakeSeconds = 25.0f;
constexpr float kShakeStrength = 10.0f;
constexpr int kShakeVibrato = 10;
constexpr float kShakeRandomness = 90.0f;
constexpr float kPrevEffectDepth = 500.0f;
constexpr float kResultEffectDepth = 2000.0f;
constexpr float kEffectScale = 400.0f;
// What the level-up camera draws.
constexpr const char* kLayer = "LEVELUP";


void setBackKey(bool enabled) {
  if (UI_BackKeyScene* backKey = UI_BackKeyScene::getInstance()) {
    backKey->mbln_Enable = enabled;
  }
}

void setCaption(SceneObject* caption, const char* child, const std::string& text) {
  SceneObject* holder = caption != nullptr ? caption->find(child) : nullptr;
  if (Label* label = holder != nullptr ? holder->getComponent<Label>() : nullptr) {
    label->setText(text);
  }
}
}  // namespace

void UI_Levelup::fields(FieldVisitor& v) {
  v.ref("mp_LevelUPCamera", mp_LevelUPCamera);
  v.ref("mp_LevelUpSuccessText", mp_LevelUpSuccessText);
  v.ref("mp_LevelUpFailText", mp_LevelUpFailText);
  v.ref("mp_PrevEffect", mp_PrevEffect);
  v.ref("mp_LevelUpSuccessEffect", mp_LevelUpSuccessEffect);
  v.ref("mp_LevelUpFailEffect", mp_LevelUpFailEffect);
  v.ref("mp_Close", mp_Close);
}

void UI_Levelup::registerMethods() {
  STOVANEL_METHOD(UI_Levelup, complete);
  STOVANEL_METHOD(UI_Levelup, cmd_Skip);
  STOVANEL_METHOD(UI_Levelup, cmd_Close);
}

void UI_Levelup::set(const SceneObject* prev, const SceneObject* next, const std::string& strName,
                     const std::string& strAbility, bool isSuccess, std::int64_t price) {
  mbln_Prev = true;
  // Stops the turning of an earlier success, so the new model does not turn while it is hidden.
  mbln_Turning = false;
  mbln_isSuccess = isSuccess;
  msv_Price.set(price);
  showObject(mp_LevelUpSuccessText, false);
  showObject(mp_LevelUpFailText, false);
  showObject(mp_Close, false);
  // Written for failures too, but the text they sit in is shown only on success.
  setCaption(mp_LevelUpSuccessText, "lblName", strName);
  setCaption(mp_LevelUpSuccessText, "lblAbility", strAbility);

  // Only what the last show put under the camera goes: the camera's own light stays.
  clearEffects();
  // Handles whose model is already gone give null and are skipped, so the first show has nothing
  // to destroy.
  for (const ObjectHandle& model : {mp_PrevWeapon, mp_LevelUpWeapon}) {
    if (SceneObject* m = model.get()) {
      Scene::destroy(m);
    }
  }
  // Both models are made up front, so the result only has to switch which one is visible. A null
  // original gives an empty handle.
  mp_PrevWeapon = ObjectHandle(placeModel(prev));
  mp_LevelUpWeapon = ObjectHandle(placeModel(next));
  showObject(prevWeapon(), true);
  showObject(nextWeapon(), false);
  if (SceneObject* shaken = prevWeapon()) {
    Tweens::shakePosition(shaken, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, true, true);
  }
  addEffect(mp_PrevEffect, kPrevEffectDepth);
  if (auto* recovery = gameObject()->getComponent<GoldRecovery>()) {
    // Withdraws the offer of an earlier failure before this attempt plays.
    recovery->goldRewardReset();
  }
  invoke(STOVANEL_METHOD_NAME(UI_Levelup, complete), kShowSeconds);
}

SceneObject* UI_Levelup::placeModel(const SceneObject* original) {
  if (original == nullptr || mp_LevelUPCamera == nullptr) {
    return nullptr;
  }
  SceneObject* model = Scene::instantiate(original, mp_LevelUPCamera);
  // Models on show do not fall.
  if (auto* body = model->getComponent<Rigidbody>()) {
    body->isKinematic = true;
  }
  // Stays zero when the first child has no mesh, which puts the model's own origin at the show
  // position.
  glm::vec3 centre(0.0f);
  if (model->childCount() > 0) {
    const auto* renderer = model->child(0)->getComponent<MeshRenderer>();
    if (const auto mesh = renderer != nullptr ? renderer->mesh() : nullptr) {
      centre = mesh->bounds.center;
    }
  }
  // The mesh centre is scaled like the model, so its height is cancelled. A centre of (0, 0.2,
  // 0.1) gives the position (0, -100, 1050); x is not corrected.
  model->setLocalPosition(glm::vec3(0.0f, 0.0f, kModelDepth) + kModelScale * glm::vec3(0.0f, -centre.y, centre.z));
  model->setLocalRotation(kNoRotation);
  model->setLocalScale(glm::vec3(kModelScale));
  // Needed because the original may be on another layer, which this camera would not draw.
  KesUtility::ChangeLayer(model, kLayer);
  return model;
}

void UI_Levelup::addEffect(const SceneObject* original, float z) {
  if (original == nullptr || mp_LevelUPCamera == nullptr) {
    return;
  }
  SceneObject* effect = Scene::instantiate(original, mp_LevelUPCamera);
  effect->setLocalPosition({0.0f, 0.0f, z});
  effect->setLocalScale(glm::vec3(kEffectScale));
  KesUtility::ChangeLayer(effect, kLayer);
  mlst_Effects.push_back(effect->handle());
}

void UI_Levelup::clearEffects() {
  for (const ObjectHandle& effect : mlst_Effects) {
    if (SceneObject* e = effect.get()) {
      Scene::destroy(e);
    }
  }
  mlst_Effects.clear();
}

void UI_Levelup::complete() {
  // The timer and a skip both end here; the later one finds the flag cleared and does nothing.
  if (!mbln_Prev) {
    return;
  }
  mbln_Prev = false;
  if (mbln_isSuccess) {
    // Success swaps the models. A failure leaves the old one in view, still shaking.
    showObject(prevWeapon(), false);
    showObject(nextWeapon(), true);
    mbln_Turning = true;
    addEffect(mp_LevelUpSuccessEffect, kResultEffectDepth);
    showObject(mp_LevelUpSuccessText, true);
    PlayServices::playEffect("LEVELUP_SUCCESS");
  } else {
    addEffect(mp_LevelUpFailEffect, kResultEffectDepth);
    showObject(mp_LevelUpFailText, true);
    PlayServices::playEffect("LEVELUP_FAIL");
    if (auto* recovery = gameObject()->getComponent<GoldRecovery>()) {
      // The price of the failed attempt is the basis of the offer to win the gold back.
      recovery->goldRewardSet(msv_Price.get());
    }
  }
  // The close button and the back key open only with the result, so a running show can be skipped
  // but not closed by them.
  showObject(mp_Close, true);
  setBackKey(true);
}

void UI_Levelup::update() {
  // The new model turns endlessly about its vertical axis once it is shown.
  SceneObject* turning = nextWeapon();
  if (mbln_Turning && turning != nullptr) {
    glm::vec3 e = turning->localEulerAngles();
    // Scaled by the frame time, so the speed does not depend on the frame rate: a frame of 0.02 s
    // adds 2.88 degrees.
    e.y += kTurnDegreesPerSecond * Time::deltaTime();
    turning->setLocalEulerAngles(e);
  }
}

void UI_Levelup::cmd_Skip() {
  if (!mbln_Prev) {
    return;
  }
  // Cancels the pending timer, which could otherwise cut a later show short.
  cancelInvoke(STOVANEL_METHOD_NAME(UI_Levelup, complete));
  // Removes the opening effect first; after complete, the same call would also remove the result
  // effect.
  clearEffects();
  complete();
}

void UI_Levelup::cmd_Close() {
  playButtonSound();
  clearEffects();
  mbln_Turning = false;
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI("UI_LevelUp");
  }
  SceneGame* game = SceneGame::getInstance();
  // Without a play scene the panel still closes, and there is nothing to refresh or report to.
  if (game == nullptr) {
    return;
  }
  // The level-up state and the weapon in hand are brought up to date before the attempt is
  // reported, so whatever follows the report finds them current.
  game->get<PlayLevelUp>().levelUpRefresh();
  game->get<PlayAttack>().refreshWeapon();
  game->get<PlayInterstitial>().attemptClosed(mbln_isSuccess, msv_Price.get());
}
