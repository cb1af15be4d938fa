/*
 * Plays the show for a finished object as a chain of timers and tweens, each step starting the
 * next. newObjectGet waits two seconds, newObjectOpen records the object, pauses play and lets it
 * drop into the diorama, the landing may wait for a tutorial, and the cameras then return before
 * newObjectClose resumes play. Every branch must reach newObjectClose, or the NewObjectShow pause
 * stays. Separately, worldComplete announces a finished world and leads to quitting it.
 */
#include "play/PlayCompletion.h"

#include <algorithm>
#include <functional>

#include "catalog/TutorialManager.h"
#include "catalog/WorldItem.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "core/KesUtility.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/PlayDiorama.h"
#include "play/PlayServices.h"
#include "play/PlayShell.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_BackKeyScene.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayCompletion)

namespace {

constexpr float kOpenDelaySeconds = 2.0f;
constexpr float kMoveSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kSetOriginDelaySeconds = 1.5f;
constexpr float kCameraReturnDelaySeconds = 0.5f;
constexpr float kShowMusicVolume = 0.1f;
constexpr float kPlayMusicVolume = 0.387f;
constexpr float kCloseUpZoom = 0.25f;
constexpr float kPlayCameraRise = 10.0f;
constexpr float kDioramaCameraRise = 100.0f;
constexpr float kSlotRise = 120.0f;
constexpr float kSlotRayDistance = 100.0f;
// The progress flash sits a little above the progress bar (interface pixels).
constexpr float kProgressFlashRaise = 64.0f;
constexpr int kProgressFlashEffect = 4;

void setBackKey(bool enabled) {
  if (UI_BackKeyScene* backKey = UI_BackKeyScene::getInstance()) {
    backKey->mbln_Enable = enabled;
  }
}

void setMusicVolume(float volume) {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->VolumeBGM(volume);
  }
}

SceneObject* panel(const std::string& name) {
  UIManager* ui = UIManager::getInstance();
  return ui != nullptr ? ui->getUI(name) : nullptr;
}

void fade(SceneObject* object, float from, float to) {
  Widget* widget = object != nullptr ? Widget::of(object) : nullptr;
  if (widget == nullptr) {
    return;
  }
  // The starting value is set at once, so the widget does not show its old alpha before the
  // tween's first step.
  widget->alpha = from;
  Tweens::alpha(widget, from, to, kFadeSeconds);
}

void setAlpha(SceneObject* object, float value) {
  if (Widget* widget = object != nullptr ? Widget::of(object) : nullptr) {
    widget->alpha = value;
  }
}

Camera* cameraOf(SceneObject* object) { return object != nullptr ? object->getComponent<Camera>() : nullptr; }

// Runs `step` when a tween ends, unless the scene went first.
std::function<void()> onPart(PlayCompletion* completion, void (PlayCompletion::*step)()) {
  ObjectHandle alive = completion->gameObject()->handle();
  return [alive, completion, step] {
    if (alive) {
      (completion->*step)();
    }
  };
}

}  // namespace

void PlayCompletion::registerMethods() {
  STOVANEL_METHOD(PlayCompletion, newObjectOpen);
  STOVANEL_METHOD(PlayCompletion, Event_NewObjectLanding_Tutorial_Complete);
  STOVANEL_METHOD(PlayCompletion, Event_NewObject_SetOrigin);
  STOVANEL_METHOD(PlayCompletion, completeExit);
  STOVANEL_METHOD(PlayCompletion, cmd_Clear);
}

// The waiting timer itself is the pending flag, so there is no separate state to clear once the
// show opens.
bool PlayCompletion::isNewObjectPending() const { return isInvoking(STOVANEL_METHOD_NAME(PlayCompletion, newObjectOpen)); }

void PlayCompletion::newObjectGet() {
  // A second completion while the show is waiting to open must not record it twice.
  if (isNewObjectPending()) {
    return;
  }
  // The back key stays off for the two seconds until newObjectOpen turns it on again, so the
  // player cannot leave by it before the object is recorded.
  setBackKey(false);
  invoke(STOVANEL_METHOD_NAME(PlayCompletion, newObjectOpen), kOpenDelaySeconds);
}

void PlayCompletion::newObjectOpen() {
  setBackKey(true);
  setMusicVolume(kShowMusicVolume);
  PlayServices::playEffect("NEWOBJECT");
  // Recorded and saved before anything moves, so leaving during the show keeps it.
  recordCollected();
  GameData::getInstance()->save();
  part<PlayState>().pause(PauseReason::NewObjectShow);

  // The order matters: raiseDiorama puts the camera at its origin, centreSlot casts its ray from
  // there and shifts the diorama, and dropSlot then reads the slot's shifted position as its
  // resting place.
  raiseDiorama();
  centreSlot();
  dropSlot();
  showProgress();
}

void PlayCompletion::recordCollected() {
  WorldItem* world = part<PlayState>().world();
  const int index = part<PlayShell>().workObjectIndex();
  // A negative index means the work object has no entry to collect, so neither the list nor the
  // count changes.
  if (world == nullptr || index < 0) {
    return;
  }
  std::vector<int>& completes = world->mlst_Completes;
  // An object already in the list is not added again, which keeps the object count in step with
  // the list.
  if (std::find(completes.begin(), completes.end(), index) == completes.end()) {
    completes.push_back(index);
    GameData::getInstance()->addObjectCount();
  }
}

void PlayCompletion::raiseDiorama() {
  const PlayDiorama& diorama = part<PlayDiorama>();
  if (SceneObject* world = diorama.worldObject()) {
    world->setActive(true);
  }
  SceneObject* worldCamera = diorama.worldCamera();
  if (worldCamera != nullptr) {
    worldCamera->setPosition(diorama.worldCameraOrigin());
  }
  if (Camera* camera = cameraOf(worldCamera)) {
    // A quarter of the orthographic size shows a quarter of the height: a size of 40 becomes 10,
    // so things look four times larger.
    camera->orthographicSize = diorama.worldCameraSize() * kCloseUpZoom;
  }
  if (SceneObject* main = part<PlayState>().mainCamera()) {
    // Kept so that Event_NewObject_SetOrigin can bring the play camera back to exactly this place.
    mvec_MainCameraRest = main->position();
    Tweens::move(main, mvec_MainCameraRest + kPlayCameraRise * main->up(), kMoveSeconds);
  }
}

void PlayCompletion::centreSlot() {
  // Bring the object's slot to the middle of the diorama camera's view.
  const PlayDiorama& diorama = part<PlayDiorama>();
  SceneObject* worldObject = diorama.worldObject();
  SceneObject* worldCamera = diorama.worldCamera();
  Camera* camera = cameraOf(worldCamera);
  const SceneObject* slot = part<PlayShell>().workObjectOriginal();
  if (camera != nullptr && slot != nullptr && worldObject != nullptr) {
    const Ray ray = camera->screenPointToRay(
        {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f});
    // The offset runs from the point 100 units along the centre ray to the slot, and the pieces
    // move back by it. With the slot at x 30 and the point at x 10, both pieces shift by -20. The
    // diorama moves, not the camera, so the camera's origin stays valid for the later moves.
    const glm::vec3 offset = slot->position() - ray.getPoint(kSlotRayDistance);
    for (const char* piece : {"ground", "objects"}) {
      if (SceneObject* child = worldObject->find(piece)) {
        child->setPosition(child->position() - offset);
      }
    }
  }
  if (worldCamera != nullptr) {
    // Only now is the camera lifted, as the ray above had to be cast from its origin; it then
    // glides down to the centred view.
    worldCamera->setPosition(diorama.worldCameraOrigin() + kDioramaCameraRise * worldCamera->up());
    Tweens::move(worldCamera, diorama.worldCameraOrigin(), kMoveSeconds);
    worldCamera->setActive(true);
  }
  if (worldObject != nullptr) {
    if (SceneObject* holder = worldObject->find("ObjectPosition")) {
      holder->setActive(false);
    }
  }
}

void PlayCompletion::dropSlot() {
  SceneObject* slot = part<PlayShell>().workObjectOriginal();
  // With no slot, or one that is only a template, there is nothing in the scene to drop. The
  // landing step is called directly so that the show still goes on and ends.
  if (slot == nullptr || slot->isTemplate()) {
    Event_NewObjectLanding_OnComplete();
    return;
  }
  const SceneObject* worldCamera = part<PlayDiorama>().worldCamera();
  const glm::vec3 rest = slot->position();
  const glm::vec3 up = worldCamera != nullptr ? worldCamera->up() : glm::vec3(0.0f, 1.0f, 0.0f);
  slot->setActive(true);
  slot->setPosition(rest + kSlotRise * up);
  Tweens::move(slot, rest, kMoveSeconds)
      .setDelay(kMoveSeconds)
      .onComplete(onPart(this, &PlayCompletion::Event_NewObjectLanding_OnComplete));
}

void PlayCompletion::showProgress() {
  fade(panel("UI_Ingame"), 1.0f, 0.0f);
  SceneObject* newGoods = panel("UI_NewGoods");
  // Made transparent before showUI, so the panel does not appear at full strength before fading
  // in.
  setAlpha(newGoods, 0.0f);
  if (UIManager* ui = UIManager::getInstance()) {
    ui->showUI("UI_NewGoods");
  }
  fade(newGoods, 0.0f, 1.0f);

  SceneObject* complete = newGoods != nullptr ? newGoods->find("Complete") : nullptr;
  const WorldItem* world = part<PlayState>().world();
  if (complete == nullptr || world == nullptr) {
    return;
  }
  // The share is a fraction: 0.25 reads as 25.0% in the label and scales the gauge to a quarter of
  // its length.
  const float share = world->getCompletePercent();
  if (SceneObject* label = complete->find("lblComplete")) {
    if (Label* text = label->getComponent<Label>()) {
      text->setText(
          KesFormat::format(KesLocal::get("{0:F1}% 완성 ({1})"), share * 100.0f, world->getCompleteString()));
    }
  }
  if (SceneObject* gauge = complete->find("Gauge")) {
    gauge->setLocalScale({share, 1.0f, 1.0f});
  }
  const glm::vec3 at = complete->position();
  part<PlayState>().flash(kProgressFlashEffect, {at.x, at.y + kProgressFlashRaise, 0.0f});
}

void PlayCompletion::Event_NewObjectLanding_OnComplete() {
  PlayServices::playEffect("NEWOBJECT_LANDING");
  bool waiting = false;
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    // A true result means the tutorial has taken over and will call the named method when done, so
    // the next step is not timed here. The time-attack tutorial is tried only if the first one did
    // not show.
    waiting = tutorials->show(TUTORIAL::NEWOBJECT, gameObject(), STOVANEL_METHOD_NAME(PlayCompletion, Event_NewObjectLanding_Tutorial_Complete));
    if (!waiting && part<PlayState>().isTimeAttack()) {
      waiting = tutorials->show(TUTORIAL::TIMEATTACK_SUCC, gameObject(), STOVANEL_METHOD_NAME(PlayCompletion, Event_NewObjectLanding_Tutorial_Complete));
    }
  }
  if (!waiting) {
    invoke(STOVANEL_METHOD_NAME(PlayCompletion, Event_NewObject_SetOrigin), kSetOriginDelaySeconds);
  }
}

void PlayCompletion::Event_NewObjectLanding_Tutorial_Complete() {
  // The same wait as without a tutorial, but counted from its end.
  invoke(STOVANEL_METHOD_NAME(PlayCompletion, Event_NewObject_SetOrigin), kSetOriginDelaySeconds);
}

void PlayCompletion::Event_NewObject_SetOrigin() {
  const PlayDiorama& diorama = part<PlayDiorama>();
  if (SceneObject* worldCamera = diorama.worldCamera()) {
    // The opening in reverse: the diorama camera rises away while the panels fade back and the
    // play camera returns half a second later.
    Tweens::move(worldCamera, diorama.worldCameraOrigin() + kDioramaCameraRise * worldCamera->up(), kMoveSeconds);
  }
  // The worked mesh is cleared while the play camera is still away from its resting place.
  part<PlayShell>().clearMesh();
  fade(panel("UI_Ingame"), 0.0f, 1.0f);
  fade(panel("UI_NewGoods"), 1.0f, 0.0f);
  if (SceneObject* main = part<PlayState>().mainCamera()) {
    Tweens::move(main, mvec_MainCameraRest, kMoveSeconds)
        .setDelay(kCameraReturnDelaySeconds)
        .onComplete(onPart(this, &PlayCompletion::Event_NewObject_SetOrigin_OnComplete));
  } else {
    // Without a play camera no tween would end, so the last step is called directly; otherwise
    // play would stay paused.
    Event_NewObject_SetOrigin_OnComplete();
  }
}

void PlayCompletion::Event_NewObject_SetOrigin_OnComplete() {
  SceneObject* slot = part<PlayShell>().workObjectOriginal();
  // Templates are left alone, because a layer change on one would carry over to later copies.
  if (slot != nullptr && !slot->isTemplate()) {
    KesUtility::ChangeLayer(slot, "Default");
  }
  if (UIManager* ui = UIManager::getInstance()) {
    ui->hideUI("UI_NewGoods");
  }
  newObjectClose();
}

void PlayCompletion::newObjectClose() {
  // The slot stays shown: the object now belongs to the diorama's collection.
  if (SceneObject* world = part<PlayDiorama>().worldObject()) {
    world->setActive(false);
  }
  PlayState& state = part<PlayState>();
  // READY is set before the pause is lifted, so play does not resume in the finished object's
  // state. resume removes only this show's reason: an open panel or popup still holds play.
  state.setGameState(GAMESTATE::READY);
  part<PlayShell>().refreshBlockComplete();
  state.resume(PauseReason::NewObjectShow);
  setMusicVolume(kPlayMusicVolume);
}

void PlayCompletion::worldComplete() {
  // The message appears at most once per scene, and not at all in a world that was already
  // complete when loaded, so such a world can still be played for gold.
  if (mbln_CompletePopup || part<PlayDiorama>().wasCompleteAtLoad()) {
    return;
  }
  mbln_CompletePopup = true;
  if (PopupManager* popup = PopupManager::getInstance()) {
    popup->show(POPUPTYPE::OK, KesLocal::get("완료"),
                KesLocal::get("현재 월드의 모든 아이템을 획득 했습니다.\n\n게임을 종료하고 다른 월드를 선택해서 플레이 해 "
                              "주세요.\n\n(월드를 다시 선택하면 골드를 지속적으로 획득 할 수 있습니다.)"),
                gameObject(), STOVANEL_METHOD_NAME(PlayCompletion, completeExit), "");
  }
}

void PlayCompletion::completeExit() {
  // Marked before quitting, so the world map already has the result when the scene is left.
  GameData::getInstance()->worldMap().setWorldComplete(true);
  part<SceneGame>().cmd_Pause_Quit();
}

void PlayCompletion::cmd_Clear() {
  // Outside NORMAL, such as during READY, there is no running object to finish, so the call does
  // nothing.
  if (part<PlayState>().gameState() != GAMESTATE::NORMAL) {
    return;
  }
  part<PlayShell>().remainBlockBomb();
  // Tells SceneGame whether the finished object has a place in the collection: index 0 or above
  // gives true, a negative one false.
  part<SceneGame>().objectComplete(part<PlayShell>().workObjectIndex() >= 0);
}
