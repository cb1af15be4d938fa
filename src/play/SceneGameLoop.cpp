// The play scene's life: creation, start, the per-frame loop, the pause rule.
#include "catalog/TutorialManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesUtility.h"
#include "play/SceneGame.h"
#include "platform/Device.h"
#include "platform/Time.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "ui/UIManager.h"

// Holds the controller together from creation to destruction. awake publishes the instance and
// sets up what shows at once, start resets the play state and loads the world, and update drives a
// state machine whose READY state selects an object and whose NORMAL state runs fever and touch.
// The other states wait for callbacks to change mn_GameState. Pausing is decided in isPause from
// several independent flags.
SceneGame* SceneGame::pInstance = nullptr;

STOVANEL_REGISTER_BEHAVIOUR(SceneGame)

void SceneGame::fields(FieldVisitor& v) {
  v.field("mn_ClearPercent", mn_ClearPercent);
  v.ref("mp_MainCamera", mp_MainCamera);
  v.ref("mp_UICamera", mp_UICamera);
  v.ref("mp_WeaponPosition", mp_WeaponPosition);
  v.ref("mp_WeaponEffectPosition", mp_WeaponEffectPosition);
  v.ref("mp_UIObjectPosition", mp_UIObjectPosition);
  v.ref("mp_ObjectPosition", mp_ObjectPosition);
  v.ref("mp_ObjectPositionMesh", mp_ObjectPositionMesh);
  v.refs("mlst_Blocks", mlst_Blocks);
  v.ref("mprefab_Gold", mprefab_Gold);
  v.ref("mprefab_Effect_Attack", mprefab_Effect_Attack);
  v.ref("mprefab_Effect_Break", mprefab_Effect_Break);
  v.ref("mprefab_AttackedGauge", mprefab_AttackedGauge);
  v.ref("mprefab_CriticalAttackedGauge", mprefab_CriticalAttackedGauge);
  v.ref("mUI_Effect", mUI_Effect);
  v.ref("mUI_Gold", mUI_Gold);
  v.ref("mUI_GoldLabel", mUI_GoldLabel);
  v.ref("mUI_Fever", mUI_Fever);
  v.ref("mPrefab_ClearEffect", mPrefab_ClearEffect);
  v.ref("mLBL_WeaponInfo", mLBL_WeaponInfo);
  v.ref("mLBL_WeaponPercent", mLBL_WeaponPercent);
  v.ref("mLBL_WeaponPrice", mLBL_WeaponPrice);
  v.ref("mp_TimeAttack", mp_TimeAttack);
  v.ref("mprefab_TimeAttackStart", mprefab_TimeAttackStart);
  v.ref("mprefab_TimeAttackClear", mprefab_TimeAttackClear);
  v.ref("mprefab_TimeAttackFailure", mprefab_TimeAttackFailure);
  v.ref("mp_TimeAttackGuage", mp_TimeAttackGuage);
  v.ref("mp_TimeAttackLabel", mp_TimeAttackLabel);
  v.ref("mp_TimeAttackSecLabel", mp_TimeAttackSecLabel);
  v.ref("mp_TimeAttackGoldLabel", mp_TimeAttackGoldLabel);
  v.ref("mUI_GoldTween", mUI_GoldTween);
  v.ref("mUI_ObjectPercentLabel", mUI_ObjectPercentLabel);
  v.ref("mUI_FeverGauge", mUI_FeverGauge);
  v.ref("mUI_FeverUpgradeGauge", mUI_FeverUpgradeGauge);
  v.ref("mUI_FeverEffectBack", mUI_FeverEffectBack);
  v.ref("mUI_GoldEffectBack", mUI_GoldEffectBack);
  v.ref("mprefab_NewObjectEffect", mprefab_NewObjectEffect);
  v.refs("mlst_Upgrades", mlst_Upgrades);
  v.refs("mlst_SubAttacks", mlst_SubAttacks);
  v.ref("mp_TouchFX", mp_TouchFX);
  v.ref("mPrefab_UpgradeButton", mPrefab_UpgradeButton);
  v.ref("mUI_UpgradesLeft", mUI_UpgradesLeft);
  v.ref("mUI_UpgradesRight", mUI_UpgradesRight);
  v.ref("mp_GoldBonus", mp_GoldBonus);
  v.ref("mp_lblAutoAttack", mp_lblAutoAttack);
  v.ref("mp_checkAutoAttack", mp_checkAutoAttack);
  v.ref("mp_UpgradeBuff", mp_UpgradeBuff);
  v.ref("mp_GoldBuff", mp_GoldBuff);
  v.ref("mp_WeaponGauge", mp_WeaponGauge);
  v.ref("mp_DoubleMessage", mp_DoubleMessage);
  v.ref("mp_GoldUpMode", mp_GoldUpMode);
  v.ref("mp_GoldUpModeGauge", mp_GoldUpModeGauge);
  // Differs from mprefab_Gold only in the case of one letter. This one is the endless gold object
  // of cmd_Select_Object; the other is the coin that cmd_AddGold spawns.
  v.ref("mPrefab_Gold", mPrefab_Gold);
}

namespace {
void show(SceneObject* object, bool visible) {
  if (object != nullptr) {
    object->setActive(visible);
  }
}
}  // namespace

void SceneGame::awake() {
  GameData* data = GameData::getInstance();
  if (data->mbln_Debug) {
    // Set before the buff icons are shown below, so they appear in debug play. At 10000 percent
    // calcGoldBuff turns 5 gold into 505.
    data->msv_GoldUpPercent.set(10000.0f);
    data->msv_GoldUpRemainTime.set(10.0f);
    data->msv_SuccessUpPercent.set(150.0f);
    data->msv_SuccessUpRemainTime.set(10.0f);
  }
  if (data->mbln_WorldTest) {
    // Speeds up everything that runs on scaled time. The play time total is unaffected, since
    // update feeds it the unscaled delta.
    Time::setTimeScale(20.0f);
  }
  pInstance = this;
  show(mp_TimeAttack, false);
  hideDeveloperButtons();
  show(mp_GoldBuff, data->msv_GoldUpRemainTime.get() > 0.0f);
  show(mp_UpgradeBuff, data->msv_SuccessUpRemainTime.get() > 0.0f);
}

// The buttons stay visible only when both conditions hold, the macOS editor and the debug flag;
// either one alone is not enough.
void SceneGame::hideDeveloperButtons() {
  if (Device::platform() == RuntimePlatform::OSXEditor && GameData::getInstance()->mbln_Debug) {
    return;
  }
  for (const char* path : {"UI Root/UI_Ingame/btnClear", "UI Root/UI_Ingame/btnAutoAttack"}) {
    show(Scene::find(path), false);
  }
}

// The block counters start at zero here and are reset again for each object, where
// make_CircleBlock adds up the real total.
void SceneGame::createCells() {
  msv_WallCounter.set(3);
  msv_BlockMax.set(0);
  msv_BlockCurrent.set(0);
}

// Prepares what the first READY step relies on: cmd_LoadResources supplies the world and the play
// order, and cmd_Refresh_ObjectPosition the resting point the object drops to.
void SceneGame::start() {
  GameData* data = GameData::getInstance();
  createCells();
  mn_GameState = GAMESTATE::READY;
  mn_FeverMode = FEVERMODE::NORMAL;
  show(mp_WeaponEffectPosition, false);
  show(mUI_Fever, false);

  msv_FeverMax.set(100);
  msv_FeverCurrent.set(0.0f);
  msv_FeverUpgrade.set(0.0f);
  msv_FeverUpgradeMax.set(1000);
  msv_FeverTime.set(0.0f);
  msv_FeverWeaponTime.set(0.0f);

  // cmd_LoadResources clears these too, but not when it gives up early for want of a world or
  // diorama, so they are emptied here first.
  mlst_Objects.clear();
  mlst_ObjectIndices.clear();

  mbln_GoldUpMode = false;
  msv_GoldUpTime.set(0.0f);
  msv_GoldUpTimeMax.set(60.0f);
  msv_GoldUpPercent.set(0);

  msv_TimeAttackGold.set(0);
  msv_TimeAttackGoldTotal.set(0);
  msv_TimeAttackTime.set(0.0f);
  msv_TimeAttackTimeMax.set(10.0f);
  msv_TimeAttackMultiply.set(0);

  // While this panel is active, cmd_Fever_Update makes no throws even if isPause is false.
  mp_PauseUI = UIManager::getInstance() != nullptr ? UIManager::getInstance()->getUI("UI_Loading") : nullptr;
  mbln_AutoAttack = false;

  cmd_Refresh_Weapon();
  cmd_LoadResources();
  cmd_Refresh_ObjectPosition();
  cmd_RefreshGold();
  cmd_RefreshBlockComplete();

  // Holds back the first object for half a second. updateState leaves the wait at zero, so a later
  // READY selects at the next update unless it is set again.
  mf_GameStateWaiting = 0.5f;
  mf_AutoAttackTimeMax = data->mbln_Debug ? 0.05f : 0.15f;
  mf_AutoAttackTime = 0.05f;
  mf_UpgradeAttackTime = 0.0f;

  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayBGM("BGM_INGAME", false);
  }
  if (WorldManager* worlds = WorldManager::getInstance()) {
    worlds->setGoldRefresh(gameObject(), [this] { cmd_RefreshGold(); });
  }

  // Comes after the reset to false above, so the forced setting wins.
  if (data->mbln_AutoAttackForce) {
    mbln_AutoAttack = true;
  }
  // The fever banner draws above everything else of the interface.
  KesUtility::ChangeLayer(Scene::find("UI Root/UI_Fever"), "UI_MESSAGE");
}

void SceneGame::registerMethods() { registerCompletionMethods(); }

// Runs during a pause as well: play time keeps counting and the object keeps turning. The steps
// that must stop check isPause themselves.
void SceneGame::update() {
  GameData* data = GameData::getInstance();
  data->update();
  data->addPlayTime(Time::unscaledDeltaTime());
  spinObject();
  updateState(Time::deltaTime());
}

void SceneGame::spinObject() {
  if (mp_ObjectPosition == nullptr) {
    return;
  }
  // Per frame, not per second: the object turns at the frame rate's pace.
  glm::vec3 e = mp_ObjectPosition->eulerAngles();
  // At 60 frames per second this makes 120 degrees a second, a full turn in 180 frames. The checks
  // below wrap the angle, so 361 becomes 1.
  e.y += 2.0f;
  e.z += 1.6f;
  if (e.y > 360.0f) {
    e.y -= 360.0f;
  }
  if (e.z > 360.0f) {
    e.z -= 360.0f;
  }
  mp_ObjectPosition->setEulerAngles(e);
}

// READY waits, selects an object and goes on to NORMAL in the same call; fever and touch then
// begin with the next frame.
void SceneGame::updateState(float dt) {
  switch (mn_GameState) {
    case GAMESTATE::READY:
      if (mf_GameStateWaiting > 0.0f) {
        mf_GameStateWaiting -= dt;
        return;
      }
      mf_GameStateWaiting = 0.0f;
      // The value -1 asks cmd_Select_Object to draw a random block size from the world's range.
      cmd_Select_Object(-1.0f);
      // Done while the state is still READY, so this refresh updates the label and can never count
      // as a completion.
      cmd_RefreshBlockComplete();
      mn_GameState = GAMESTATE::NORMAL;
      if (TutorialManager* tutorials = TutorialManager::getInstance()) {
        tutorials->show(TUTORIAL::FIRSTGAME);
      }
      break;
    case GAMESTATE::NORMAL:
      // Throws come before the countdown, so a throw that is due in the fever's last frame is
      // still made.
      cmd_Fever_Update();
      cmd_refreshFeverGauge();
      update_Touch();
      break;
    // Nothing to do per frame: the completion show or the time attack result moves the state on.
    case GAMESTATE::NEWOBJECT:
    case GAMESTATE::TIMEATTACK_RESULT:
      break;
  }
}

// The blocks hang under mp_ObjectPosition and the object's mesh under a separate holder. Copying
// the pose after the updates keeps the mesh inside its shell while that holder spins, drops or
// shakes.
void SceneGame::lateUpdate() {
  if (mp_ObjectPositionMesh != nullptr && mp_ObjectPosition != nullptr) {
    mp_ObjectPositionMesh->setPosition(mp_ObjectPosition->position());
    mp_ObjectPositionMesh->setRotation(mp_ObjectPosition->rotation());
  }
}

void SceneGame::onDestroy() {
  // Cleared only if it still points here, so a controller that has already taken over keeps its
  // place.
  if (pInstance == this) {
    pInstance = nullptr;
  }
}

void SceneGame::setPause() { mbln_Pause = true; }

void SceneGame::setResume() {
  // A panel still shown keeps play paused.
  const UIManager* ui = UIManager::getInstance();
  // Without an interface manager no panel can be open, so play resumes.
  if (ui == nullptr || ui->showUICount() == 0) {
    mbln_Pause = false;
  }
}

// The sources are separate, so setResume clearing mbln_Pause does not restart play under an open
// popup or during a time attack pause.
bool SceneGame::isPause() const {
  const PopupManager* popup = PopupManager::getInstance();
  return mbln_TimeAttackPause || mbln_Pause || (popup != nullptr && popup->mbln_Show);
}
