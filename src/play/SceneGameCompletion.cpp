// Completion: a finished object is recorded as collected and saved, then the show drops
// it into its place in the world's diorama while the new-goods panel shows the world's
// progress; the show then reverses and the next object comes up.
#include "catalog/TutorialManager.h"
#include "catalog/WorldItem.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "core/KesUtility.h"
#include "play/SceneGame.h"
#include "platform/Camera.h"
#include "platform/Effects.h"
#include "platform/Input.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"
#include "ui/UI_BackKeyScene.h"

#include <algorithm>

namespace {

// Carries the completion show through a chain of delayed calls and tween endings. cmd_NewObjectGet
// waits, cmd_NewObjectOpen records the object and starts the cameras and the drop, the landing
// event leads to the return trip, and cmd_NewObject_Close sets READY so that updateState picks the
// next object. The steps share mvec_MainCameraRest, saved at the opening and used on the way back,
// and mbln_Pause, set at the opening and released at the close. Where a tween has nothing to move,
// its follow-up is called directly, because a broken chain would leave the game in NEWOBJECT.
constexpr float kOpenDelaySeconds = 2.0f;
constexpr float kMoveSeconds = 1.0f;
constexpr float kFadeSeconds = 0.5f;
constexpr float kSetOriginDelaySeconds = 1.5f;
constexpr float kShowMusicVolume = 0.1f;
constexpr float kPlayMusicVolume = 0.387f;
// Multiplies the diorama camera's orthographic size, so a smaller number means a closer view: a
// size of 8 becomes 2, showing a quarter of the height.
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

void playEffect(const std::string& name) {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect(name, 0.0f);
  }
}

SceneObject* panel(const std::string& name) {
  UIManager* ui = UIManager::getInstance();
  return ui != nullptr ? ui->getUI(name) : nullptr;
}

// Accepts a null object, so callers can pass the result of panel() unchecked. The start value is
// written at once and does not wait for the tween's first step.
void fade(SceneObject* object, float from, float to) {
  Widget* widget = object != nullptr ? Widget::of(object) : nullptr;
  if (widget == nullptr) {
    return;
  }
  widget->alpha = from;
  Tweens::alpha(widget, from, to, kFadeSeconds);
}

void setAlpha(SceneObject* object, float value) {
  if (Widget* widget = object != nullptr ? Widget::of(object) : nullptr) {
    widget->alpha = value;
  }
}

Camera* cameraOf(SceneObject* object) { return object != nullptr ? object->getComponent<Camera>() : nullptr; }

// Runs `step` on the controller when a tween ends, unless the scene went first.
std::function<void()> onController(SceneGame* game, void (SceneGame::*step)()) {
  // The callback tests this handle and touches the raw game pointer only while the handle still
  // holds, since a tween can outlive the scene's controller.
  ObjectHandle alive = game->gameObject()->handle();
  return [alive, game, step] {
    if (alive) {
      (game->*step)();
    }
  };
}

}  // namespace

// These strings are how invoke, the tutorials and the completion popup reach the methods, so each
// must match its callers letter for letter. The two OnComplete steps are absent because tweens
// receive them as member pointers.
void SceneGame::registerCompletionMethods() {
  registerMethod("cmd_NewObjectOpen", [this] { cmd_NewObjectOpen(); });
  registerMethod("Event_NewObjectLanding_Tutorial_Complete", [this] { Event_NewObjectLanding_Tutorial_Complete(); });
  registerMethod("Event_NewObject_SetOrigin", [this] { Event_NewObject_SetOrigin(); });
  registerMethod("cmd_Complete_Exit", [this] { cmd_Complete_Exit(); });
  registerMethod("cmd_Complete_Continue", [this] { cmd_Complete_Continue(); });
  registerMethod("cmd_Clear", [this] { cmd_Clear(); });
}

// True only during the wait before the opening. After that, NEWOBJECT in mn_GameState keeps
// cmd_RefreshBlockComplete and cmd_Clear from starting another completion.
bool SceneGame::isNewObjectPending() const { return isInvoking("cmd_NewObjectOpen"); }

void SceneGame::cmd_NewObjectGet() {
  // A second completion while the show is waiting to open must not record it twice.
  if (isNewObjectPending()) {
    return;
  }
  // The object is not recorded until cmd_NewObjectOpen runs, so the back key stays off for these
  // two seconds and is turned on again there.
  setBackKey(false);
  invoke("cmd_NewObjectOpen", kOpenDelaySeconds);
}

void SceneGame::cmd_NewObjectOpen() {
  setBackKey(true);
  setMusicVolume(kShowMusicVolume);
  playEffect("NEWOBJECT");

  // Recorded and saved before anything moves, so leaving during the show keeps it.
  if (mp_WorldItem != nullptr && mn_WorkObjectIndex >= 0) {
    std::vector<int>& completes = mp_WorldItem->mlst_Completes;
    // The search keeps each index in the list once and raises the object count only for a first
    // collection. The index -1 of the gold object never gets this far.
    if (std::find(completes.begin(), completes.end(), mn_WorkObjectIndex) == completes.end()) {
      completes.push_back(mn_WorkObjectIndex);
      GameData::getInstance()->addObjectCount();
    }
  }
  GameData::getInstance()->save();
  mbln_Pause = true;

  if (mp_WorldObject != nullptr) {
    mp_WorldObject->setActive(true);
  }
  Camera* worldCamera = cameraOf(mp_WorldCamera);
  if (mp_WorldCamera != nullptr) {
    // The camera must stand at its rest position when the ray below is cast. Raising it first
    // would add the whole rise of 100 to the offset and leave the slot out of the picture.
    mp_WorldCamera->setPosition(mvec_WorldCameraOrigin);
  }
  if (worldCamera != nullptr) {
    // Computed from the size stored at loading, not from the current one, so repeated shows do not
    // zoom in further each time.
    worldCamera->orthographicSize = mf_WorldCameraSize * kCloseUpZoom;
  }

  if (mp_MainCamera != nullptr) {
    // Saved before the tween starts, as Event_NewObject_SetOrigin brings the play camera back to
    // exactly this point.
    mvec_MainCameraRest = mp_MainCamera->position();
    Tweens::move(mp_MainCamera, mvec_MainCameraRest + kPlayCameraRise * mp_MainCamera->up(), kMoveSeconds);
  }

  SceneObject* slot = mp_WorkObjectOriginal;
  if (worldCamera != nullptr && slot != nullptr && mp_WorldObject != nullptr) {
    // Bring the object's slot to the middle of the diorama camera's view.
    const Ray ray = worldCamera->screenPointToRay(
        {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f});
    // Distance from the wanted point to the slot. With the slot at x 5 and the point at x 0 the
    // offset is 5, and moving both parts by -5 puts the slot, a child of "objects", on the point.
    const glm::vec3 offset = slot->position() - ray.getPoint(kSlotRayDistance);
    for (const char* part : {"ground", "objects"}) {
      if (SceneObject* child = mp_WorldObject->find(part)) {
        child->setPosition(child->position() - offset);
      }
    }
  }
  if (mp_WorldCamera != nullptr) {
    // The camera jumps up while still to be activated, then glides down to its rest, so the
    // diorama slides into view.
    mp_WorldCamera->setPosition(mvec_WorldCameraOrigin + kDioramaCameraRise * mp_WorldCamera->up());
    Tweens::move(mp_WorldCamera, mvec_WorldCameraOrigin, kMoveSeconds);
    mp_WorldCamera->setActive(true);
  }
  if (mp_WorldObject != nullptr) {
    if (SceneObject* holder = mp_WorldObject->find("ObjectPosition")) {
      holder->setActive(false);
    }
  }

  if (slot != nullptr && !slot->isTemplate()) {
    // Read after the diorama was shifted, so the drop ends in the slot's new place. The delay lets
    // the camera arrive first: the drop starts after one second and lands after two.
    const glm::vec3 rest = slot->position();
    const glm::vec3 up = mp_WorldCamera != nullptr ? mp_WorldCamera->up() : glm::vec3(0.0f, 1.0f, 0.0f);
    slot->setActive(true);
    slot->setPosition(rest + kSlotRise * up);
    Tweens::move(slot, rest, kMoveSeconds)
        .setDelay(kMoveSeconds)
        .onComplete(onController(this, &SceneGame::Event_NewObjectLanding_OnComplete));
  } else {
    // With no slot to drop, the landing is reported at once so that the chain still reaches its
    // close.
    Event_NewObjectLanding_OnComplete();
  }

  fade(panel("UI_Ingame"), 1.0f, 0.0f);
  SceneObject* newGoods = panel("UI_NewGoods");
  // Made transparent before showUI, otherwise the panel could appear at full strength before its
  // fade begins.
  setAlpha(newGoods, 0.0f);
  if (UIManager* ui = UIManager::getInstance()) {
    ui->showUI("UI_NewGoods");
  }
  fade(newGoods, 0.0f, 1.0f);

  SceneObject* complete = newGoods != nullptr ? newGoods->find("Complete") : nullptr;
  if (complete != nullptr && mp_WorldItem != nullptr) {
    // A fraction, not a percentage: 0.25 prints as 25.0 and shrinks the gauge to a quarter of its
    // width.
    const float share = mp_WorldItem->getCompletePercent();
    if (SceneObject* label = complete->find("lblComplete")) {
      if (Label* text = label->getComponent<Label>()) {
        text->setText(KesFormat::format(KesLocal::get("{0:F1}% 완성 ({1})"), share * 100.0f,
                                        mp_WorldItem->getCompleteString()));
      }
    }
    if (SceneObject* gauge = complete->find("Gauge")) {
      gauge->setLocalScale({share, 1.0f, 1.0f});
    }
    if (ScreenFlashEmitter* flashes = mp_TouchFX != nullptr ? mp_TouchFX->getComponent<ScreenFlashEmitter>() : nullptr) {
      const glm::vec3 at = complete->position();
      flashes->play(kProgressFlashEffect, {at.x, at.y + kProgressFlashRaise});
    }
  }
}

// Exactly one path starts the return delay: this method when no tutorial is shown, or the
// tutorial's callback by name when one is. The time attack tutorial is tried only if the first one
// did not appear.
void SceneGame::Event_NewObjectLanding_OnComplete() {
  playEffect("NEWOBJECT_LANDING");
  bool waiting = false;
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    waiting = tutorials->show(TUTORIAL::NEWOBJECT, gameObject(), "Event_NewObjectLanding_Tutorial_Complete");
    if (!waiting && mbln_TimeAttackMode) {
      waiting = tutorials->show(TUTORIAL::TIMEATTACK_SUCC, gameObject(), "Event_NewObjectLanding_Tutorial_Complete");
    }
  }
  if (!waiting) {
    invoke("Event_NewObject_SetOrigin", kSetOriginDelaySeconds);
  }
}

void SceneGame::Event_NewObjectLanding_Tutorial_Complete() {
  invoke("Event_NewObject_SetOrigin", kSetOriginDelaySeconds);
}

// Both cameras travel for one second, but the play camera starts half a second later. Its ending
// therefore comes last and can close the show after the diorama has left the view.
void SceneGame::Event_NewObject_SetOrigin() {
  if (mp_WorldCamera != nullptr) {
    Tweens::move(mp_WorldCamera, mvec_WorldCameraOrigin + kDioramaCameraRise * mp_WorldCamera->up(), kMoveSeconds);
  }
  if (mp_MainCamera != nullptr) {
    Tweens::move(mp_MainCamera, mvec_MainCameraRest, kMoveSeconds)
        .setDelay(0.5f)
        .onComplete(onController(this, &SceneGame::Event_NewObject_SetOrigin_OnComplete));
  }
  if (mp_ObjectPositionMesh != nullptr) {
    for (int i = 0; i < mp_ObjectPositionMesh->childCount(); ++i) {
      Scene::destroy(mp_ObjectPositionMesh->child(i));
    }
  }
  fade(panel("UI_Ingame"), 0.0f, 1.0f);
  fade(panel("UI_NewGoods"), 1.0f, 0.0f);
  // Without a play camera no tween will end, so the closing step is called here, after the fades
  // have been started.
  if (mp_MainCamera == nullptr) {
    Event_NewObject_SetOrigin_OnComplete();
  }
}

void SceneGame::Event_NewObject_SetOrigin_OnComplete() {
  if (mp_WorkObjectOriginal != nullptr && !mp_WorkObjectOriginal->isTemplate()) {
    KesUtility::ChangeLayer(mp_WorkObjectOriginal, "Default");
  }
  if (UIManager* ui = UIManager::getInstance()) {
    // Must come before cmd_NewObject_Close: setResume there keeps the pause while a panel is still
    // counted as shown.
    ui->hideUI("UI_NewGoods");
  }
  cmd_NewObject_Close();
}

void SceneGame::cmd_NewObject_Close() {
  // The slot stays shown: the object now belongs to the diorama's collection.
  if (mp_WorldObject != nullptr) {
    mp_WorldObject->setActive(false);
  }
  // The block counters still describe the finished object. Since the state is not NORMAL, the
  // refresh below can only rewrite the label and cannot complete it again.
  mn_GameState = GAMESTATE::READY;
  cmd_RefreshBlockComplete();
  setResume();
  setMusicVolume(kPlayMusicVolume);
}

// Named as the answer to the popup that cmd_Select_Object opens when the world's last object is
// gone. The flag is set before quitting starts.
void SceneGame::cmd_Complete_Exit() {
  setResume();
  GameData::getInstance()->mbln_WorldComplete = true;
  cmd_Pause_Quit();
}

void SceneGame::cmd_Complete_Continue() { setResume(); }

// Finishes the current object whatever its progress, but only in NORMAL, so calls during the wait
// or the show do nothing.
void SceneGame::cmd_Clear() {
  if (mn_GameState != GAMESTATE::NORMAL) {
    return;
  }
  cmd_RemainBlockBomb();
  // The endless gold object has no slot to collect: it simply makes way for the next.
  if (mn_WorkObjectIndex < 0) {
    mn_GameState = GAMESTATE::READY;
    return;
  }
  mn_GameState = GAMESTATE::NEWOBJECT;
  cmd_NewObjectGet();
}
