#pragma once
#include <vector>

#include "platform/Scene.h"
#include "platform/Share.h"

// The stage scene between the world map and play: the chosen world's diorama with its
// name, progress and clear reward, start and back, the celebration of a world just
// completed, and photo mode, whose first photo of a world pays towards the next upgrade.
class SceneStage : public BehaviourOf<SceneStage> {
 public:
  static constexpr const char* kTypeName = "SceneStage";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void awake() override;
  void start() override;
  void update() override;

  // The celebration of a world just completed, and the player's photo mode and shutter.
  void setComplete();
  void cmd_PictureMode_Open();
  void cmd_PictureMode_TakePicture();

  // The diorama of the world on the stage; none before the stage has a world.
  SceneObject* shownWorld() const { return mp_WorldObject; }
  // From the shutter until the flash has gone: photo mode neither closes nor shoots again.
  bool isCapturing() const { return mbln_DoPicture; }

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void cmd_Close();
  void cmd_Clear();
  void evaluationOpen();
  void cmd_PictureMode_Close();
  void pictureModeTakePictureComplete();
  void pictureModeTakePictureFlashOff();
  void cmd_Reset();
  void cmd_Start();
  void startConfirm();
  void cmd_PictureMode_TakePicture_Flash_Complete();
  void Init_StageInfo();
  void placeCamera();
  void refreshClearReward();
  void invite();
  void payFirstPhoto();
  void showWhereItWent(const SharedPicture& shared);
  void pictureModeLabelVisible(bool value);

  SceneObject* mp_lblName = nullptr;
  SceneObject* mp_lblCompltes = nullptr;
  SceneObject* mp_lblCompletePercent = nullptr;
  SceneObject* mp_lblClearReward = nullptr;
  SceneObject* mp_lblClearRewardPercent_Ing = nullptr;
  SceneObject* mp_lblClearRewardPercent = nullptr;
  SceneObject* mp_WorldObject = nullptr;
  SceneObject* mp_MainCamera = nullptr;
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
