// The play scene's life: creation, start, the per-frame loop and its state machine.
#include "play/SceneGame.h"

#include "catalog/TutorialManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesUtility.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "play/ObjectSpin.h"
#include "play/PlayAttack.h"
#include "play/PlayAutoAttack.h"
#include "play/PlayCompletion.h"
#include "play/PlayDiorama.h"
#include "play/PlayFever.h"
#include "play/PlayGold.h"
#include "play/PlayGoldUp.h"
#include "play/PlayInterstitial.h"
#include "play/PlayLevelUp.h"
#include "play/PlayPause.h"
#include "play/PlayShell.h"
#include "play/PlayState.h"
#include "play/PlaySubWeapons.h"
#include "play/PlayTimeAttack.h"
#include "play/PlayUpgrades.h"
#include "services/SocialLoginCommands.h"
#include "ui/SoundManager.h"
#include "ui/InterfaceWrites.h"

// Holds the current controller, set in awake and cleared in onDestroy. Being thread_local, it is
// separate for each thread, and a thread without a controller reads null.
thread_local SceneGame* SceneGame::pInstance = nullptr;

STOVANEL_REGISTER_BEHAVIOUR(SceneGame)

namespace {
// Delays the first object only. Later returns to READY find the wait at zero and select an object
// on the next update.
constexpr float kFirstObjectWaitSeconds = 0.5f;
constexpr float kWorldTestTimeScale = 20.0f;
// The developer flag fills both buffs for a short while.
constexpr float kDebugGoldUpPercent = 10000.0f;
constexpr float kDebugSuccessUpPercent = 150.0f;
constexpr float kDebugBuffSeconds = 10.0f;


// Adds a part only where the scene has none, so one that is laid out keeps the references set on
// it.
template <typename Part>
void ensurePart(SceneObject* controller) {
  if (controller->getComponent<Part>() == nullptr) {
    controller->addComponent<Part>();
  }
}
}  // namespace

void SceneGame::fields(FieldVisitor& v) {
  v.ref("mp_UpgradeBuff", mp_UpgradeBuff);
  v.ref("mp_GoldBuff", mp_GoldBuff);
}

void SceneGame::registerMethods() { STOVANEL_METHOD(SceneGame, cmd_Pause_Quit); }

// The developer flags come before showRunningBuffs, because they may start the very buffs whose
// icons it switches on.
void SceneGame::awake() {
  ensureParts();
  applyDeveloperFlags();
  pInstance = this;
  hideDeveloperButtons();
  showRunningBuffs();
}

// Has to run before start, update and lateUpdate, which fetch the parts with part<...>() and use
// them without a check.
void SceneGame::ensureParts() {
  // A controller laid out without one of its parts still plays, without that part's looks.
  SceneObject* controller = gameObject();
  ensurePart<PlayState>(controller);
  ensurePart<PlayDiorama>(controller);
  ensurePart<PlayShell>(controller);
  ensurePart<PlayAttack>(controller);
  ensurePart<PlayGold>(controller);
  ensurePart<PlayFever>(controller);
  ensurePart<PlayCompletion>(controller);
  ensurePart<PlaySubWeapons>(controller);
  ensurePart<PlayInterstitial>(controller);
  ensurePart<PlayLevelUp>(controller);
  ensurePart<PlayUpgrades>(controller);
  ensurePart<PlayTimeAttack>(controller);
  ensurePart<PlayAutoAttack>(controller);
  ensurePart<PlayGoldUp>(controller);
  ensurePart<PlayPause>(controller);
  ensurePart<SocialLoginCommands>(controller);
}

void SceneGame::applyDeveloperFlags() {
  GameData* data = GameData::getInstance();
  if (data->flags().isDebug()) {
    data->buffs().setGoldUp(kDebugGoldUpPercent, kDebugBuffSeconds);
    data->buffs().setSuccessUp(kDebugSuccessUpPercent, kDebugBuffSeconds);
  }
  if (data->flags().isWorldTest()) {
    Time::setTimeScale(kWorldTestTimeScale);
  }
}

void SceneGame::hideDeveloperButtons() {
  // The buttons stay only when both hold: the macOS editor and the debug flag. Either one alone
  // still hides them.
  if (Device::platform() == RuntimePlatform::OSXEditor && GameData::getInstance()->flags().isDebug()) {
    return;
  }
  for (const char* path : {"UI Root/UI_Ingame/btnClear", "UI Root/UI_Ingame/btnAutoAttack"}) {
    showObject(Scene::find(path), false);
  }
}

void SceneGame::showRunningBuffs() {
  const GameData* data = GameData::getInstance();
  showObject(mp_GoldBuff, data->buffs().hasGoldUp());
  showObject(mp_UpgradeBuff, data->buffs().hasSuccessUp());
}

void SceneGame::start() {
  // READY makes the update loop wait out mf_GameStateWaiting and then select the first object.
  part<PlayState>().setGameState(GAMESTATE::READY);
  part<PlayFever>().feverReset();
  part<PlayUpgrades>().upgradeRefresh();
  part<PlayAttack>().refreshWeapon();
  part<PlayLevelUp>().levelUpRefresh();
  part<PlayDiorama>().loadResources();
  part<PlayShell>().refreshObjectPosition();
  part<PlayGold>().refreshGold();
  part<PlayShell>().refreshBlockComplete();
  part<PlayAutoAttack>().autoAttackInitial();
  mf_GameStateWaiting = kFirstObjectWaitSeconds;

  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayBGM("BGM_INGAME", false);
  }
  if (WorldManager* worlds = WorldManager::getInstance()) {
    PlayGold* gold = &part<PlayGold>();
    // The callback keeps a bare pointer to this controller's PlayGold, so it must not run after
    // the controller is destroyed.
    worlds->setGoldRefresh(gameObject(), [gold] { gold->refreshGold(); });
  }
  // The fever banner draws above everything else of the interface.
  KesUtility::ChangeLayer(Scene::find("UI Root/UI_Fever"), "UI_MESSAGE");
}

void SceneGame::update() {
  GameData* data = GameData::getInstance();
  data->update();
  // Unscaled time keeps the play-time count real: in a world test at 20 times speed, one real
  // second still adds 1 and not 20.
  data->addPlayTime(Time::unscaledDeltaTime());
  spinObject();
  switch (part<PlayState>().gameState()) {
    case GAMESTATE::READY:
      updateReady(Time::deltaTime());
      break;
    case GAMESTATE::NORMAL:
      updateNormal();
      break;
    case GAMESTATE::NEWOBJECT:
    case GAMESTATE::TIMEATTACK_RESULT:
      // The shows drive themselves.
      break;
  }
}

void SceneGame::spinObject() {
  // In every state and also while paused.
  if (SceneObject* holder = part<PlayState>().objectHolder()) {
    // The next angles come from the present ones alone, so no spin state is kept here and the
    // frame time is not passed in.
    holder->setEulerAngles(ObjectSpin::next(holder->eulerAngles()));
  }
}

// The call that uses up the wait still returns, and the object comes on the following one. With
// 0.5 s left and frames of 0.2 s the wait goes 0.3, 0.1, -0.1, and the fourth call selects the
// object.
void SceneGame::updateReady(float dt) {
  if (mf_GameStateWaiting > 0.0f) {
    mf_GameStateWaiting -= dt;
    return;
  }
  mf_GameStateWaiting = 0.0f;
  // The object is selected before timeAttackStart, which looks at its index to decide whether a
  // series may begin.
  part<PlayShell>().selectObject(-1.0f);
  part<PlayShell>().refreshBlockComplete();
  part<PlayTimeAttack>().timeAttackStart();
  part<PlayState>().setGameState(GAMESTATE::NORMAL);
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    tutorials->show(TUTORIAL::FIRSTGAME);
  }
}

// A pause does not stop this method, so each part must hold for itself, as timeAttackUpdate does.
// The countdown runs before the attacks are handled: when it reaches zero, touches in that same
// frame already fall outside time attack.
void SceneGame::updateNormal() {
  part<PlayGoldUp>().goldUpModeUpdate();
  PlayFever& fever = part<PlayFever>();
  fever.feverUpdate();
  fever.feverTimeUpdate();
  part<PlayTimeAttack>().timeAttackUpdate();
  fever.refreshFeverGauge();
  PlayAutoAttack& automatic = part<PlayAutoAttack>();
  automatic.update_AutoAttack();
  part<PlayAttack>().update_Touch();
  automatic.autoAttackUpdate();
}

void SceneGame::objectComplete(bool blnRealObject) {
  // Time attack is checked first, so winning with the endless gold object is also paid as a
  // challenge. timeAttackReleaseSuccess later tells the two kinds of object apart.
  if (part<PlayState>().isTimeAttack()) {
    // A challenge won: the time-attack part shows its result, then lets play go on.
    part<PlayState>().setGameState(GAMESTATE::TIMEATTACK_RESULT);
    // The state must be set before this call. Without a banner, timeAttackSuccess chooses the next
    // state itself, and setting TIMEATTACK_RESULT afterwards would leave the loop in a state where
    // update does nothing more for play.
    part<PlayTimeAttack>().timeAttackSuccess();
    return;
  }
  if (!blnRealObject) {
    // The endless gold object has no slot to collect: it simply makes way for the next.
    part<PlayState>().setGameState(GAMESTATE::READY);
    return;
  }
  part<PlayState>().setGameState(GAMESTATE::NEWOBJECT);
  part<PlayCompletion>().newObjectGet();
}

// Follows the holder in the late step, after update has turned it, so the shell uses this frame's
// angles and not the last one's.
void SceneGame::lateUpdate() { part<PlayShell>().followHolder(); }

void SceneGame::onDestroy() {
  // Clears the pointer only if it is still this controller's, since another one may have taken it
  // over in its own awake.
  if (pInstance == this) {
    pInstance = nullptr;
  }
}

// Leaving works without a SoundManager too; only the click and the change of music away from
// BGM_INGAME are then left out.
void SceneGame::cmd_Pause_Quit() {
  SoundManager* sound = SoundManager::getInstance();
  if (sound != nullptr) {
    sound->PlayButton();
  }
  Scene::loadScene("SceneStage");
  if (sound != nullptr) {
    sound->PlayBGM("BGM", false);
  }
}
