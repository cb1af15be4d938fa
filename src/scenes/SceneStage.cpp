#include "scenes/SceneStage.h"

#include "catalog/TutorialManager.h"
#include "catalog/WeaponItem.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Mesh.h"
#include "platform/Share.h"
#include "platform/Time.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "scenes/KesCameraCapture.h"
#include "scenes/KesCameraZoom.h"
#include "scenes/StageDiorama.h"
#include "scenes/StageRules.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "ui/UI_PopupQuit.h"
#include "ui/InterfaceWrites.h"

STOVANEL_REGISTER_BEHAVIOUR(SceneStage)

namespace {
// The stage shows the world as its card on the map does, through the card's camera.
constexpr const char* kCardCamera = "TitleCamera";
constexpr float kFlashOffDelaySeconds = 1.0f;

WorldItem* workWorld() { return GameData::getInstance()->worldMap().getWorkWorldItem(); }

void popup(POPUPTYPE type, const char* header, const std::string& content, SceneObject* receiver = nullptr,
           const std::string& yes = {}) {
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(type, KesLocal::get(header), content, receiver, yes, {});
  }
}
}  // namespace

void SceneStage::fields(FieldVisitor& v) {
  v.ref("mp_lblName", mp_lblName);
  v.ref("mp_lblCompltes", mp_lblCompltes);
  v.ref("mp_lblCompletePercent", mp_lblCompletePercent);
  v.ref("mp_lblClearReward", mp_lblClearReward);
  v.ref("mp_lblClearRewardPercent_Ing", mp_lblClearRewardPercent_Ing);
  v.ref("mp_lblClearRewardPercent", mp_lblClearRewardPercent);
  v.ref("mp_MainCamera", mp_MainCamera);
  v.ref("mp_DefaultUI", mp_DefaultUI);
  v.ref("mp_TakePictureUI", mp_TakePictureUI);
  v.ref("mp_WaterMark_Kor", mp_WaterMark_Kor);
  v.ref("mp_WaterMark_Eng", mp_WaterMark_Eng);
  v.ref("mp_WaterMark_IOS", mp_WaterMark_IOS);
  v.ref("mp_WaterMark_AOS", mp_WaterMark_AOS);
  v.ref("mp_TakePictureArea", mp_TakePictureArea);
  v.refs("mp_TakePictureLabel", mp_TakePictureLabel);
  v.ref("mp_UICamera", mp_UICamera);
  v.ref("mp_lblSaved", mp_lblSaved);
  v.ref("mp_FlashObject", mp_FlashObject);
  v.ref("mp_FlashTweener", mp_FlashTweener);
}

void SceneStage::registerMethods() {
  STOVANEL_METHOD(SceneStage, cmd_Close);
  STOVANEL_METHOD(SceneStage, cmd_Start);
  STOVANEL_METHOD(SceneStage, startConfirm);
  STOVANEL_METHOD(SceneStage, cmd_Reset);
  STOVANEL_METHOD(SceneStage, cmd_Clear);
  STOVANEL_METHOD(SceneStage, evaluationOpen);
  STOVANEL_METHOD(SceneStage, cmd_PictureMode_Open);
  STOVANEL_METHOD(SceneStage, cmd_PictureMode_Close);
  STOVANEL_METHOD(SceneStage, cmd_PictureMode_TakePicture);
  STOVANEL_METHOD(SceneStage, pictureModeTakePictureComplete);
  STOVANEL_METHOD(SceneStage, cmd_PictureMode_TakePicture_Flash_Complete);
  STOVANEL_METHOD(SceneStage, pictureModeTakePictureFlashOff);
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
    data->worldMap().setWorldComplete(false);
  }
  refreshClearReward();
}

void SceneStage::update() {
  GameData* data = GameData::getInstance();
  data->update();
  data->addPlayTime(Time::unscaledDeltaTime());
}

void SceneStage::Init_StageInfo() {
  const WorldItem* world = workWorld();
  if (world == nullptr) {
    return;
  }
  mp_WorldObject = world->getGameObject();
  if (mp_WorldObject != nullptr) {
    StageDiorama::show(mp_WorldObject, *world);
  }
  setLabelText(mp_lblName, world->getName());
  setLabelText(mp_lblCompltes, world->getCompleteString());
  setLabelText(mp_lblCompletePercent, StageRules::completePercentText(world->getCompletePercent()));
  placeCamera();
}

void SceneStage::placeCamera() {
  SceneObject* cardCamera = mp_WorldObject != nullptr ? mp_WorldObject->find(kCardCamera) : nullptr;
  Camera* main = mp_MainCamera != nullptr ? mp_MainCamera->getComponent<Camera>() : nullptr;
  const Camera* view = cardCamera != nullptr ? cardCamera->getComponent<Camera>() : nullptr;
  if (main == nullptr || view == nullptr) {
    return;
  }
  const SceneObject* groundObject = mp_WorldObject->find("ground");
  const MeshRenderer* ground = groundObject != nullptr ? groundObject->getComponent<MeshRenderer>() : nullptr;
  const StageRules::StageFraming framing =
      StageRules::stageFraming(cardCamera->position(), cardCamera->rotation(), view->orthographicSize, main->aspect(),
                               ground != nullptr ? std::optional<glm::vec3>(ground->bounds().center) : std::nullopt);
  mp_MainCamera->setPosition(framing.position);
  mp_MainCamera->setRotation(framing.rotation);
  main->orthographic = true;
  main->orthographicSize = framing.size;
  showObject(mp_WorldObject->find("Light"), true);
  if (KesCameraZoom* zoom = mp_MainCamera->getComponent<KesCameraZoom>()) {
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
  if (world == nullptr || world->getCompletePercent() < 1.0f) {
    startConfirm();
    return;
  }
  popup(POPUPTYPE::YESNO, "게임 시작",
        KesLocal::get("해당 월드의 모든 아이템을\n획득 했습니다.\n\n플레이를 하면 골드를\n획득 할 수 있습니다.\n\n계속 할까요?"),
        gameObject(), STOVANEL_METHOD_NAME(SceneStage, startConfirm));
}

void SceneStage::startConfirm() { Scene::loadScene("SceneGame"); }

void SceneStage::cmd_Reset() {
  playButtonSound();
  if (WorldItem* world = workWorld()) {
    world->mlst_Completes.clear();
  }
}

void SceneStage::cmd_Clear() {
  playButtonSound();
  if (WorldItem* world = workWorld()) {
    world->mlst_Completes.clear();
    for (int i = 0; i < world->mn_GoodsMax; ++i) {
      world->mlst_Completes.push_back(i);
    }
  }
}

void SceneStage::evaluationOpen() {
  if (!GameData::getInstance()->history().isEvaluation()) {
    UI_PopupQuit::evalMove();
  }
}

void SceneStage::setComplete() {
  showObject(Scene::find("UI Root/UI_Stage/button"), false);
  showObject(Scene::find("UI Root/UI_Stage/button_exit"), true);
  TutorialManager* tutorials = TutorialManager::getInstance();
  if (tutorials != nullptr && !tutorials->isComplete(TUTORIAL::WORLDCLEAR)) {
    tutorials->show(TUTORIAL::WORLDCLEAR);
    return;
  }
  invite();
}

void SceneStage::invite() {
  const WorldItem* world = workWorld();
  const int index = world != nullptr ? world->mn_Index : 0;
  if (StageRules::completionInvitation(GameData::getInstance()->history().isEvaluation(), index) ==
      StageRules::Invitation::Review) {
    popup(POPUPTYPE::YESNO, "축하드립니다.",
          KesLocal::get("월드를 클리어 했습니다. 유저님의 평가를 기다리고 있습니다. 잠시 시간을 내서 평가를 해주시겠습니까?"),
          gameObject(), STOVANEL_METHOD_NAME(SceneStage, evaluationOpen));
    return;
  }
  popup(POPUPTYPE::YESNO, "축하드립니다.",
        KesLocal::get("월드를 클리어 했습니다. 완성된 월드를 사진을 찍어 SNS로 공유 하면 업그레이드 비용을 지원합니다."),
        gameObject(), STOVANEL_METHOD_NAME(SceneStage, cmd_PictureMode_Open));
}

void SceneStage::cmd_PictureMode_Open() {
  playButtonSound();
  const WorldItem* world = workWorld();
  if (world == nullptr || world->getCompletePercent() < 1.0f) {
    popup(POPUPTYPE::OK, "사진",
          KesLocal::get("사진 모드는 월드를 완료하면 이용가능해요. 월드를 완료하고 사진 찍어 SNS에 올리면 업그레이드 비용을 "
                        "지원해 드려요."));
    return;
  }
  showObject(mp_DefaultUI, false);
  showObject(mp_TakePictureUI, true);
  const bool korean = KesLocal::getLanguage() == "Korean";
  showObject(mp_WaterMark_Kor, korean);
  showObject(mp_WaterMark_Eng, !korean);
  pictureModeLabelVisible(true);
  showObject(mp_lblSaved, false);
  const bool ios = Device::platform() == RuntimePlatform::IPhonePlayer;
  showObject(mp_WaterMark_IOS, ios);
  showObject(mp_WaterMark_AOS, !ios);
}

void SceneStage::cmd_PictureMode_Close() {
  if (mbln_DoPicture) {
    return;
  }
  playButtonSound();
  showObject(mp_DefaultUI, true);
  showObject(mp_TakePictureUI, false);
  if (KesCameraCapture* capture = gameObject()->getComponent<KesCameraCapture>()) {
    capture->Clear();
  }
}

void SceneStage::pictureModeLabelVisible(bool value) {
  const WorldItem* world = workWorld();
  const bool rewardDue = world != nullptr && !world->mbln_SNSPosting;
  for (std::size_t i = 0; i < mp_TakePictureLabel.size(); ++i) {
    showObject(mp_TakePictureLabel[i], StageRules::photoHintShown(i, value, rewardDue));
  }
}

void SceneStage::cmd_PictureMode_TakePicture() {
  if (mbln_DoPicture) {
    return;
  }
  mbln_DoPicture = true;
  playButtonSound();
  const Widget* frame = mp_TakePictureArea != nullptr ? Widget::of(mp_TakePictureArea) : nullptr;
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  KesCameraCapture* capture = gameObject()->getComponent<KesCameraCapture>();
  if (frame == nullptr || ui == nullptr || capture == nullptr) {
    mbln_DoPicture = false;
    return;
  }
  const auto corners = frame->corners();
  const glm::vec3 bottomLeft = ui->worldToScreenPoint(corners[0]);
  const glm::vec3 topRight = ui->worldToScreenPoint(corners[2]);
  pictureModeLabelVisible(false);
  showObject(mp_lblSaved, false);
  const PixelRect area = StageRules::captureArea(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x,
                                                 topRight.y - bottomLeft.y);
  capture->Capture(area.x, area.y, area.width, area.height, gameObject(), STOVANEL_METHOD_NAME(SceneStage, pictureModeTakePictureComplete));
}

void SceneStage::pictureModeTakePictureComplete() {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect("TAKEPICTURE", 0.0f);
  }
  showObject(mp_FlashObject, true);
  if (mp_FlashTweener == nullptr) {
    cmd_PictureMode_TakePicture_Flash_Complete();
    return;
  }
  if (Widget* flash = Widget::of(mp_FlashTweener)) {
    flash->alpha = 1.0f;
  }
  mp_FlashTweener->setActive(true);
  if (TweenAnimation* tween = TweenAnimation::on(mp_FlashTweener)) {
    tween->resetToBeginning();
    tween->playForward();
  }
}

void SceneStage::cmd_PictureMode_TakePicture_Flash_Complete() {
  if (const KesCameraCapture* capture = gameObject()->getComponent<KesCameraCapture>()) {
    showWhereItWent(Share::sharePicture(capture->GetTexture(), ""));
  }
  invoke(STOVANEL_METHOD_NAME(SceneStage, pictureModeTakePictureFlashOff), kFlashOffDelaySeconds);
}

// Every photo says where it went, the first as the ones after it; a phone's own share
// sheet says so itself.
void SceneStage::showWhereItWent(const SharedPicture& shared) {
  if (shared.place.empty() && !shared.failed) {
    showObject(mp_lblSaved, false);
    return;
  }
  const std::string text =
      shared.failed ? KesFormat::format(KesLocal::get("사진을 저장하지 못했습니다.\n{0}"), shared.place.string())
                    : KesFormat::format(KesLocal::get("사진을 저장했습니다.\n{0}\n{1}"),
                                        shared.place.parent_path().string(), shared.place.filename().string());
  setLabelText(mp_lblSaved, text);
  showObject(mp_lblSaved, true);
}

void SceneStage::pictureModeTakePictureFlashOff() {
  mbln_DoPicture = false;
  showObject(mp_FlashObject, false);
  WorldItem* world = workWorld();
  if (world == nullptr || world->mbln_SNSPosting) {
    return;
  }
  world->mbln_SNSPosting = true;
  payFirstPhoto();
  GameData::getInstance()->save();
}

void SceneStage::payFirstPhoto() {
  WeaponManager* weapons = WeaponManager::getInstance();
  const WeaponItem* current = weapons != nullptr ? weapons->getCurrentWeapon() : nullptr;
  if (current == nullptr) {
    return;
  }
  const WeaponItem* previous = weapons->getPrevWeapon();
  const std::optional<std::int64_t> support = StageRules::photoSupport(
      current->msv_Price.get(),
      previous != nullptr ? std::optional<std::int64_t>(previous->msv_Price.get()) : std::nullopt);
  if (!support) {
    return;
  }
  GameData* data = GameData::getInstance();
  data->setRewardTime(-1);
  data->addGold(*support);
  popup(POPUPTYPE::OK, "업그레이드 비용 지원",
        KesFormat::format(KesLocal::get("업그레이드 비용\n\n{0}골드가\n\n지원 되었습니다."), AmountText::amount(*support)));
}
