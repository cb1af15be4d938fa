#pragma once
#include <vector>

#include "platform/Scene.h"
#include "platform/Share.h"

// The stage's photo mode, beside the stage on its controller: a frame over the diorama
// with the game's watermarks and hints, the shutter, its flash and the share, and the
// gold the first photo of a world pays towards the next upgrade. Open only once the
// world is complete.
class StagePhotoMode : public BehaviourOf<StagePhotoMode> {
 public:
  static constexpr const char* kTypeName = "StagePhotoMode";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;

  // The player's photo button (or yes to the stage's invitation), and the shutter.
  void cmd_PictureMode_Open();
  void cmd_PictureMode_TakePicture();

  // From the shutter until the flash has gone: photo mode neither closes nor shoots again.
  bool isCapturing() const { return mbln_DoPicture; }

 private:
  // Called by name only: buttons, the capture's answer, the flash's tween and its timer.
  void cmd_PictureMode_Close();
  void pictureModeTakePictureComplete();
  void cmd_PictureMode_TakePicture_Flash_Complete();
  void pictureModeTakePictureFlashOff();
  void pictureModeLabelVisible(bool value);
  void showWhereItWent(const SharedPicture& shared);
  void payFirstPhoto();

  // The stage's own interface, put away while photo mode is open.
  SceneObject* mp_DefaultUI = nullptr;
  SceneObject* mp_TakePictureUI = nullptr;
  SceneObject* mp_WaterMark_Kor = nullptr;
  SceneObject* mp_WaterMark_Eng = nullptr;
  SceneObject* mp_WaterMark_IOS = nullptr;
  SceneObject* mp_WaterMark_AOS = nullptr;
  SceneObject* mp_TakePictureArea = nullptr;
  // Photo mode's hints, hidden while capturing; the second tells of the sharing reward.
  std::vector<SceneObject*> mp_TakePictureLabel;
  SceneObject* mp_UICamera = nullptr;
  // Tells where the last photo went; hidden while the next is taken.
  SceneObject* mp_lblSaved = nullptr;
  SceneObject* mp_FlashObject = nullptr;
  SceneObject* mp_FlashTweener = nullptr;
  bool mbln_DoPicture = false;
};
