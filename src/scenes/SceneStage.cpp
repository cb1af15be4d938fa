/*
 * Runs the scene of the world being worked on. start fills the labels and the diorama, takes over
 * the view of the world's card camera, refreshes the clear-reward income and, if the world has
 * just been completed, goes on to a tutorial or an invitation. The methods fetch the work world
 * from GameData each time they need it; only its scene object is kept, in mp_WorldObject, for
 * placeCamera. Buttons and popups come in through the names in registerMethods, and the scene is
 * left through cmd_Close or startConfirm.
 */
#include "scenes/SceneStage.h"

#include "catalog/TutorialManager.h"
#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Mesh.h"
#include "platform/Time.h"
#include "scenes/KesCameraZoom.h"
#include "scenes/StageDiorama.h"
#include "scenes/StagePhotoMode.h"
#include "scenes/StagePopup.h"
#include "scenes/StageRules.h"
#include "ui/UI_PopupQuit.h"
#include "ui/InterfaceWrites.h"

STOVANEL_REGISTER_BEHAVIOUR(SceneStage)

namespace {
// The stage shows the world as its card on the map does, through the card's camera.
constexpr const char* kCardCamera = "TitleCamera";

// May be null, so each caller checks the result before using it.
WorldItem* workWorld() { return GameData::getInstance()->worldMap().getWorkWorldItem(); }
}  // namespace

void SceneStage::fields(FieldVisitor& v) {
  v.ref("mp_lblName", mp_lblName);
  v.ref("mp_lblCompltes", mp_lblCompltes);
  v.ref("mp_lblCompletePercent", mp_lblCompletePercent);
  v.ref("mp_lblClearReward", mp_lblClearReward);
  v.ref("mp_lblClearRewardPercent_Ing", mp_lblClearRewardPercent_Ing);
  v.ref("mp_lblClearRewardPercent", mp_lblClearRewardPercent);
  v.ref("mp_MainCamera", mp_MainCamera);
}

void SceneStage::registerMethods() {
  STOVANEL_METHOD(SceneStage, cmd_Close);
  STOVANEL_METHOD(SceneStage, cmd_Start);
  STOVANEL_METHOD(SceneStage, startConfirm);
  STOVANEL_METHOD(SceneStage, cmd_Reset);
  STOVANEL_METHOD(SceneStage, cmd_Clear);
  STOVANEL_METHOD(SceneStage, evaluationOpen);
}

void SceneStage::awake() {
  // Worlds can be emptied or filled by hand only in a developer's build on the desk.
  if (!Device::isEditor() || !GameData::getInstance()->flags().isDebug()) {
    showObject(Scene::find("UI Root/UI_Stage/btnReset"), false);
    showObject(Scene::find("UI Root/UI_Stage/btnClear"), false);
  }
}

void SceneStage::start() {
  Init_StageInfo();
  // Clear-reward income has no gold label to refresh here.
  if (WorldManager* worlds = WorldManager::getInstance()) {
    worlds->clearGoldRefresh();
  }
  if (TutorialManager* tutorials = TutorialManager::getInstance()) {
    tutorials->show(TUTORIAL::WORLD);
  }
  GameData* data = GameData::getInstance();
  if (data->worldMap().isWorldComplete()) {
    setComplete();
    // Lowered as soon as it has been used, so entering the scene again does not repeat the
    // completion steps.
    data->worldMap().setWorldComplete(false);
  }
  refreshClearReward();
}

void SceneStage::update() {
  GameData* data = GameData::getInstance();
  data->update();
  // Unscaled time, so play time counts real seconds even if the game's time is slowed or stopped.
  data->addPlayTime(Time::unscaledDeltaTime());
}

void SceneStage::Init_StageInfo() {
  const WorldItem* world = workWorld();
  // Without a work world the labels keep the scene's own texts and the camera stays where it was.
  if (world == nullptr) {
    return;
  }
  // Has to be set before placeCamera, which searches this object for the card's camera.
  mp_WorldObject = world->getGameObject();
  if (mp_WorldObject != nullptr) {
    StageDiorama::show(mp_WorldObject, *world);
  }
  setLabelText(mp_lblName, world->getName());
  setLabelText(mp_lblCompltes, world->getCompleteString());
  setLabelText(mp_lblCompletePercent, StageRules::completePercentText(world->getCompletePercent()));
  placeCamera();
}

// Needs the world's card camera and a Camera on mp_MainCamera; if either is missing, the view and
// the zoom limits stay as they were. Getting past that check also means mp_WorldObject is not
// null.
void SceneStage::placeCamera() {
  SceneObject* cardCamera = mp_WorldObject != nullptr ? mp_WorldObject->find(kCardCamera) : nullptr;
  Camera* main = mp_MainCamera != nullptr ? mp_MainCamera->getComponent<Camera>() : nullptr;
  const Camera* view = cardCamera != nullptr ? cardCamera->getComponent<Camera>() : nullptr;
  if (main == nullptr || view == nullptr) {
    return;
  }
  // The ground is optional: with no such child, or no mesh on it, the framing is worked out
  // without a ground centre.
  const SceneObject* groundObject = mp_WorldObject->find("ground");
  const MeshRenderer* ground = groundObject != nullptr ? groundObject->getComponent<MeshRenderer>() : nullptr;
  // Position, rotation and size come from the card's camera, but the aspect from the main camera,
  // because that is the one that draws the stage.
  const StageRules::StageFraming framing =
      StageRules::stageFraming(cardCamera->position(), cardCamera->rotation(), view->orthographicSize, main->aspect(),
                               ground != nullptr ? std::optional<glm::vec3>(ground->bounds().center) : std::nullopt);
  mp_MainCamera->setPosition(framing.position);
  mp_MainCamera->setRotation(framing.rotation);
  main->orthographic = true;
  main->orthographicSize = framing.size;
  showObject(mp_WorldObject->find("Light"), true);
  if (KesCameraZoom* zoom = mp_MainCamera->getComponent<KesCameraZoom>()) {
    // The pinch limits and speed are derived from the framed size, so they have to be set again
    // whenever the framing changes.
    const StageRules::ZoomRange range = StageRules::stageZoomRange(framing.size);
    zoom->mf_OrthoZoomMin = range.in;
    zoom->mf_OrthoZoomMax = range.out;
    zoom->orthoZoomSpeed = range.speed;
  }
}

void SceneStage::refreshClearReward() {
  const WorldItem* world = workWorld();
  if (world == nullptr) {
    return;
  }
  // clearRewardLabels decides both which labels are shown and what they say; the lines below only
  // apply its answer, one pair for each label.
  const StageRules::ClearRewardLabels labels =
      StageRules::clearRewardLabels(world->getCompletePercent(), world->mn_ClearReward, world->mf_ClearRewardSuccess);
  showObject(mp_lblClearReward, labels.reward);
  setLabelText(mp_lblClearReward, labels.rewardText);
  showObject(mp_lblClearRewardPercent, labels.bonus);
  setLabelText(mp_lblClearRewardPercent, labels.bonusText);
  showObject(mp_lblClearRewardPercent_Ing, labels.bonusToCome);
  setLabelText(mp_lblClearRewardPercent_Ing, labels.bonusToComeText);
}

void SceneStage::cmd_Close() {
  playButtonSound();
  Scene::loadScene("SceneWorld");
}

void SceneStage::cmd_Start() {
  playButtonSound();
  const WorldItem* world = workWorld();
  // Completion is a fraction: 0.95 starts the game at once, while 1.0 asks first. With no work
  // world there is nothing to ask about, so that starts at once too.
  if (world == nullptr || world->getCompletePercent() < 1.0f) {
    startConfirm();
    return;
  }
  stagePopup(POPUPTYPE::YESNO, "게임 시작",
             KesLocal::get("해당 월드의 모든 아이템을\n획득 했습니다.\n\n플레이를 하면 골드를\n획득 할 수 있습니다.\n\n계속 할까요?"),
             gameObject(), STOVANEL_METHOD_NAME(SceneStage, startConfirm));
}

// Reached directly from cmd_Start or, by name, as the popup's yes.
void SceneStage::startConfirm() { Scene::loadScene("SceneGame"); }

// Empties only the completion list; the labels and diorama set up by Init_StageInfo are not
// redrawn here.
void SceneStage::cmd_Reset() {
  playButtonSound();
  if (WorldItem* world = workWorld()) {
    world->mlst_Completes.clear();
  }
}

void SceneStage::cmd_Clear() {
  playButtonSound();
  if (WorldItem* world = workWorld()) {
    // Emptied first so that no number appears twice: an mn_GoodsMax of 3 always ends as 0, 1, 2.
    world->mlst_Completes.clear();
    for (int i = 0; i < world->mn_GoodsMax; ++i) {
      world->mlst_Completes.push_back(i);
    }
  }
}

void SceneStage::evaluationOpen() {
  // Checked again because the answer comes some time after the popup was opened.
  if (!GameData::getInstance()->history().isEvaluation()) {
    UI_PopupQuit::evalMove();
  }
}

void SceneStage::setComplete() {
  showObject(Scene::find("UI Root/UI_Stage/button"), false);
  showObject(Scene::find("UI Root/UI_Stage/button_exit"), true);
  TutorialManager* tutorials = TutorialManager::getInstance();
  // Until the WORLDCLEAR tutorial is complete it takes the invitation's place. invite runs once it
  // is, or when there is no TutorialManager.
  if (tutorials != nullptr && !tutorials->isComplete(TUTORIAL::WORLDCLEAR)) {
    tutorials->show(TUTORIAL::WORLDCLEAR);
    return;
  }
  invite();
}

void SceneStage::invite() {
  const WorldItem* world = workWorld();
  // Index 0 stands in when there is no work world, so an invitation can still be chosen.
  const int index = world != nullptr ? world->mn_Index : 0;
  if (StageRules::completionInvitation(GameData::getInstance()->history().isEvaluation(), index) ==
      StageRules::Invitation::Review) {
    stagePopup(POPUPTYPE::YESNO, "축하드립니다.",
               KesLocal::get("월드를 클리어 했습니다. 유저님의 평가를 기다리고 있습니다. 잠시 시간을 내서 평가를 해주시겠습니까?"),
               gameObject(), STOVANEL_METHOD_NAME(SceneStage, evaluationOpen));
    return;
  }
  // The yes is a StagePhotoMode method called on this same object, so that behaviour has to sit on
  // it as well for the answer to arrive.
  stagePopup(POPUPTYPE::YESNO, "축하드립니다.",
             KesLocal::get("월드를 클리어 했습니다. 완성된 월드를 사진을 찍어 SNS로 공유 하면 업그레이드 비용을 지원합니다."),
             gameObject(), STOVANEL_METHOD_NAME(StagePhotoMode, cmd_PictureMode_Open));
}
