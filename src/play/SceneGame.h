#pragma once
#include <cstdint>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "core/SecureValue.h"
#include "platform/Scene.h"

class Camera;
class WorldItem;
class WeaponItem;

enum class GAMESTATE : std::int32_t { READY = 0, NORMAL = 1, NEWOBJECT = 2, TIMEATTACK_RESULT = 3 };

enum class FEVERMODE : std::int32_t { NORMAL = 0, FEVER_0 = 1, FEVER_1 = 2, FEVER_2 = 3, FEVER_3 = 4 };

// The controller of the play scene: owns every piece of play state and runs the loop.
class SceneGame : public BehaviourOf<SceneGame> {
 public:
  static constexpr const char* kTypeName = "SceneGame";

  int mn_ClearPercent = 95;
  SceneObject* mp_PauseUI = nullptr;
  SceneObject* mp_MainCamera = nullptr;
  SceneObject* mp_UICamera = nullptr;
  SceneObject* mp_WorldCamera = nullptr;
  glm::vec3 mvec_WorldCameraOrigin{0.0f};
  float mf_WorldCameraSize = 0.0f;
  SceneObject* mp_WeaponPosition = nullptr;
  SceneObject* mp_WeaponEffectPosition = nullptr;
  SceneObject* mp_UIObjectPosition = nullptr;
  SceneObject* mp_ObjectPosition = nullptr;
  SceneObject* mp_ObjectPositionMesh = nullptr;
  std::vector<SceneObject*> mlst_Blocks;
  SceneObject* mprefab_Gold = nullptr;
  SceneObject* mprefab_Effect_Attack = nullptr;
  SceneObject* mprefab_Effect_Break = nullptr;
  SceneObject* mprefab_AttackedGauge = nullptr;
  SceneObject* mprefab_CriticalAttackedGauge = nullptr;
  SceneObject* mUI_Effect = nullptr;
  SceneObject* mUI_Gold = nullptr;
  SceneObject* mUI_GoldLabel = nullptr;
  SceneObject* mUI_Fever = nullptr;
  SceneObject* mPrefab_ClearEffect = nullptr;
  SceneObject* mLBL_WeaponInfo = nullptr;
  SceneObject* mLBL_WeaponPercent = nullptr;
  SceneObject* mLBL_WeaponPrice = nullptr;
  SceneObject* mp_TimeAttack = nullptr;
  SceneObject* mprefab_TimeAttackStart = nullptr;
  SceneObject* mprefab_TimeAttackClear = nullptr;
  SceneObject* mprefab_TimeAttackFailure = nullptr;
  SceneObject* mp_TimeAttackGuage = nullptr;
  SceneObject* mp_TimeAttackLabel = nullptr;
  SceneObject* mp_TimeAttackSecLabel = nullptr;
  SceneObject* mp_TimeAttackGoldLabel = nullptr;
  SVLong msv_TimeAttackGold;
  SVFloat msv_TimeAttackTime;
  SVFloat msv_TimeAttackTimeMax;
  SVLong msv_TimeAttackGoldTotal;
  bool mbln_TimeAttackMode = false;
  SVInt msv_TimeAttackMultiply;
  bool mbln_TimeAttackPause = false;
  SceneObject* mUI_GoldTween = nullptr;
  SceneObject* mUI_ObjectPercentLabel = nullptr;
  SceneObject* mUI_FeverGauge = nullptr;
  SceneObject* mUI_FeverUpgradeGauge = nullptr;
  SceneObject* mUI_FeverEffectBack = nullptr;
  SceneObject* mUI_GoldEffectBack = nullptr;
  SceneObject* mprefab_NewObjectEffect = nullptr;
  std::vector<SceneObject*> mlst_Upgrades;
  std::vector<SceneObject*> mlst_SubAttacks;
  bool mbln_Pause = false;
  glm::quat mq_WorldCameraRotation{1.0f, 0.0f, 0.0f, 0.0f};
  SceneObject* mp_TouchFX = nullptr;
  SceneObject* mPrefab_UpgradeButton = nullptr;
  SceneObject* mUI_UpgradesLeft = nullptr;
  SceneObject* mUI_UpgradesRight = nullptr;
  SceneObject* mp_GoldBonus = nullptr;
  SceneObject* mp_lblAutoAttack = nullptr;
  SceneObject* mp_checkAutoAttack = nullptr;
  SceneObject* mp_UpgradeBuff = nullptr;
  SceneObject* mp_GoldBuff = nullptr;
  glm::vec3 mvec_ObjectOrigin{0.0f};
  bool mbln_SelectObject = false;
  GAMESTATE mn_GameState = GAMESTATE::READY;
  float mf_GameStateWaiting = 0.5f;
  SceneObject* mp_WorldObject = nullptr;
  std::vector<SceneObject*> mlst_Objects;
  std::vector<int> mlst_ObjectIndices;
  bool mbln_CompletePopup = false;
  WorldItem* mp_WorldItem = nullptr;
  WeaponItem* mp_CurrentWeapon = nullptr;
  SceneObject* mp_WeaponPrefab = nullptr;
  SceneObject* mp_WeaponButton = nullptr;
  SceneObject* mp_WorkObject = nullptr;
  SceneObject* mp_WorkObjectOriginal = nullptr;
  SceneObject* mp_WorkObjectCopied = nullptr;
  int mn_WorkObjectIndex = -1;
  SVInt msv_BlockMax;
  SVInt msv_BlockCurrent;
  SVInt msv_FeverMax;
  SVFloat msv_FeverCurrent;
  FEVERMODE mn_FeverMode = FEVERMODE::NORMAL;
  SVFloat msv_FeverTime;
  SVFloat msv_FeverWeaponTime;
  SVFloat msv_FeverUpgrade;
  SVInt msv_FeverUpgradeMax;
  SVInt msv_WallCounter;
  SceneObject* mp_WeaponGauge = nullptr;
  SceneObject* mp_DoubleMessage = nullptr;
  SceneObject* mp_GoldUpMode = nullptr;
  SceneObject* mp_GoldUpModeGauge = nullptr;
  SVFloat msv_GoldUpTime;
  SVFloat msv_GoldUpTimeMax;
  SVInt msv_GoldUpPercent;
  bool mbln_GoldUpMode = false;
  SceneObject* mPrefab_Gold = nullptr;
  bool mbln_AutoAttack = false;
  float mf_AutoAttackTimeMax = 0.15f;
  float mf_AutoAttackTime = 0.05f;
  float mf_UpgradeAttackTime = 0.0f;
  static SceneGame* pInstance;
  glm::vec3 mvec_WorkObjectOriginal{0.0f};

  static SceneGame* getInstance() { return pInstance; }

  void setPause();
  void setResume();
  bool isPause() const;

  void fields(FieldVisitor& v) override;
  void awake() override;
  void start() override;
  void update() override;
  void lateUpdate() override;
  void onDestroy() override;
  // Methods callable by name (delayed calls, popup and tutorial answers), per concern.
  void registerMethods() override;

  // Fever: the gauge filled by throws, the levels climbed by taps, automatic throws.
  void addFeverGauge();  // the fever step of every throw (fills the gauge outside fever)
  void cmd_FeverMode(FEVERMODE mode);
  void cmd_Fever_Update();
  void cmd_refreshFeverGauge();
  void addFeverUpgrade(float fPoint);
  bool isFever() const;

  // Completion: the new-object show, the world-completion popup's answers.
  void cmd_NewObjectGet();
  void cmd_NewObjectOpen();
  bool isNewObjectPending() const;  // the show's delayed opening is scheduled
  void Event_NewObjectLanding_OnComplete();
  void Event_NewObjectLanding_Tutorial_Complete();
  void Event_NewObject_SetOrigin();
  void Event_NewObject_SetOrigin_OnComplete();
  void cmd_NewObject_Close();
  void cmd_Complete_Exit();
  void cmd_Complete_Continue();
  void cmd_Clear();
  void registerCompletionMethods();
  // Back to the stage scene (the pause menu's quit, also the world-completion exit).
  void cmd_Pause_Quit();

  // Objects from blocks, throws and damage, gold income (the play core).
  void cmd_LoadResources();
  void cmd_Refresh_ObjectPosition();
  void cmd_Select_Object(float fBlockRadius);
  void make_CircleBlock(const glm::vec3& pos, float fRadius, float fBlockRadius, const std::vector<int>& nBlocks,
                        int nBlockStart, int nLifeMin, int nLifeMax, std::int64_t nGoldMin, std::int64_t nGoldMax);
  void CB_Select_Object();
  void cmd_RefreshBlockComplete();
  void cmd_BlockDestroy();
  void cb_BlockDestroy();
  void cmd_RemainBlockBomb();
  void update_Touch();
  void cmd_Touch_Game(const glm::vec3& touchpos, bool blnAutoAttack);
  void cmd_Attack_Do();
  void cmd_Attack();
  void cmd_AddAttacked(std::int64_t nAttack, const glm::vec3& position, bool blnCritical);
  void cmd_Refresh_Weapon();
  std::int64_t calcGoldBuff(std::int64_t value) const;
  void cmd_AddGold(std::int64_t nAmount, const glm::vec3& position);
  void cmd_RefreshGold();
  // A world point as the play camera sees it, moved onto the UI at depth 0.
  glm::vec3 worldToUIPoint(const glm::vec3& world) const;
  // The point `distance` along the play camera's ray through a UI marker.
  glm::vec3 alongRayThroughUI(const SceneObject* marker, float distance) const;
  void winTimeAttack();
  // Puts a coin or damage number at a UI point, on its parent's plane, at scale 1.
  void placeOnUI(SceneObject* object, const glm::vec3& point) const;

 private:
  glm::vec3 mvec_MainCameraRest{0.0f};  // where the play camera returns after the show
  void createCells();
  void hideDeveloperButtons();
  void spinObject();
  void updateState(float dt);
};
