/*
 * Runs photo mode: it swaps the stage's interface for a camera frame, captures the framed part of
 * the screen and shares it. One shot passes through a chain of calls: the shutter starts the
 * capture, its answer starts the flash, the end of the flash shares the picture, and a timer ends
 * the shot and pays for the world's first photo. mbln_DoPicture stays set along the chain and
 * blocks both closing and a second shot, so every way out of the chain has to clear it.
 */
#include "scenes/StagePhotoMode.h"

#include "catalog/WeaponItem.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldItem.h"
#include "core/AmountText.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Share.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "scenes/KesCameraCapture.h"
#include "scenes/StagePopup.h"
#include "scenes/StageRules.h"
#include "ui/InterfaceWrites.h"
#include "ui/SoundManager.h"

STOVANEL_REGISTER_BEHAVIOUR(StagePhotoMode)

namespace {
constexpr float kFlashOffDelaySeconds = 1.0f;

// The world SceneWorld::selectWorld() stored before loading the stage. The callers here treat null
// as no world chosen.
WorldItem* workWorld() { return GameData::getInstance()->worldMap().getWorkWorldItem(); }
}  // namespace

void StagePhotoMode::fields(FieldVisitor& v) {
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

void StagePhotoMode::registerMethods() {
  STOVANEL_METHOD(StagePhotoMode, cmd_PictureMode_Open);
  STOVANEL_METHOD(StagePhotoMode, cmd_PictureMode_Close);
  STOVANEL_METHOD(StagePhotoMode, cmd_PictureMode_TakePicture);
  STOVANEL_METHOD(StagePhotoMode, pictureModeTakePictureComplete);
  STOVANEL_METHOD(StagePhotoMode, cmd_PictureMode_TakePicture_Flash_Complete);
  STOVANEL_METHOD(StagePhotoMode, pictureModeTakePictureFlashOff);
}

// Opens only at a full share of 1.0; a world at 0.99 gets the explaining popup instead. Any
// language but Korean gets the English watermark.
void StagePhotoMode::cmd_PictureMode_Open() {
  playButtonSound();
  const WorldItem* world = workWorld();
  if (world == nullptr || world->getCompletePercent() < 1.0f) {
    stagePopup(POPUPTYPE::OK, "사진",
               KesLocal::get("사진 모드는 월드를 완료하면 이용가능해요. 월드를 완료하고 사진 찍어 SNS에 올리면 업그레이드 "
                             "비용을 지원해 드려요."));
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

// Refused during a shot, because the end of the flash still needs the captured texture that
// Clear() is called on here.
void StagePhotoMode::cmd_PictureMode_Close() {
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

// Called with true on opening and false for the shot. The hint about the reward also depends on
// whether this world's first photo is still unpaid.
void StagePhotoMode::pictureModeLabelVisible(bool value) {
  const WorldItem* world = workWorld();
  const bool rewardDue = world != nullptr && !world->mbln_SNSPosting;
  for (std::size_t i = 0; i < mp_TakePictureLabel.size(); ++i) {
    showObject(mp_TakePictureLabel[i], StageRules::photoHintShown(i, value, rewardDue));
  }
}

void StagePhotoMode::cmd_PictureMode_TakePicture() {
  if (mbln_DoPicture) {
    return;
  }
  mbln_DoPicture = true;
  playButtonSound();
  const Widget* frame = mp_TakePictureArea != nullptr ? Widget::of(mp_TakePictureArea) : nullptr;
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  KesCameraCapture* capture = gameObject()->getComponent<KesCameraCapture>();
  if (frame == nullptr || ui == nullptr || capture == nullptr) {
    // No capture was started, so no answer will come to clear the flag; left set, it would lock
    // photo mode.
    mbln_DoPicture = false;
    return;
  }
  // Corners 0 and 2 are opposite ones, bottom left and top right, so their screen points give the
  // rectangle's origin and size.
  const auto corners = frame->corners();
  const glm::vec3 bottomLeft = ui->worldToScreenPoint(corners[0]);
  const glm::vec3 topRight = ui->worldToScreenPoint(corners[2]);
  // Hints and the last photo's message are hidden before the capture so that they stay out of the
  // picture; the watermarks are left on.
  pictureModeLabelVisible(false);
  showObject(mp_lblSaved, false);
  const PixelRect area = StageRules::captureArea(bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x,
                                                 topRight.y - bottomLeft.y);
  capture->Capture(area.x, area.y, area.width, area.height, gameObject(),
                   STOVANEL_METHOD_NAME(StagePhotoMode, pictureModeTakePictureComplete));
}

void StagePhotoMode::pictureModeTakePictureComplete() {
  if (SoundManager* sound = SoundManager::getInstance()) {
    sound->PlayEffect("TAKEPICTURE", 0.0f);
  }
  showObject(mp_FlashObject, true);
  // With no tween object to report its end, the next step is called directly, so the shot still
  // finishes.
  if (mp_FlashTweener == nullptr) {
    cmd_PictureMode_TakePicture_Flash_Complete();
    return;
  }
  if (Widget* flash = Widget::of(mp_FlashTweener)) {
    flash->alpha = 1.0f;
  }
  mp_FlashTweener->setActive(true);
  if (TweenAnimation* tween = TweenAnimation::on(mp_FlashTweener)) {
    // The tween may have run for an earlier photo, so it is rewound before it plays again.
    tween->resetToBeginning();
    tween->playForward();
  }
}

void StagePhotoMode::cmd_PictureMode_TakePicture_Flash_Complete() {
  if (const KesCameraCapture* capture = gameObject()->getComponent<KesCameraCapture>()) {
    showWhereItWent(Share::sharePicture(capture->GetTexture(), ""));
  }
  // Outside the test for the capture component on purpose: the timer is what clears
  // mbln_DoPicture, even if nothing was shared.
  invoke(STOVANEL_METHOD_NAME(StagePhotoMode, pictureModeTakePictureFlashOff), kFlashOffDelaySeconds);
}

// Every photo says where it went, the first as the ones after it; a phone's own share
// sheet says so itself.
void StagePhotoMode::showWhereItWent(const SharedPicture& shared) {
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

void StagePhotoMode::pictureModeTakePictureFlashOff() {
  // Cleared ahead of the early return, so a world whose photo is already paid for also ends its
  // shot.
  mbln_DoPicture = false;
  showObject(mp_FlashObject, false);
  WorldItem* world = workWorld();
  if (world == nullptr || world->mbln_SNSPosting) {
    return;
  }
  // The mark is set before the payment and both go into one save, so later photos of this world
  // pay nothing.
  world->mbln_SNSPosting = true;
  payFirstPhoto();
  GameData::getInstance()->save();
}

// Pays the current weapon's price, or the previous weapon's when the current one is the top.
// Without a current weapon or a positive price there is neither gold nor popup.
void StagePhotoMode::payFirstPhoto() {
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
  stagePopup(POPUPTYPE::OK, "업그레이드 비용 지원",
             KesFormat::format(KesLocal::get("업그레이드 비용\n\n{0}골드가\n\n지원 되었습니다."), AmountText::amount(*support)));
}
