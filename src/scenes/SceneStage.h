#pragma once
#include "platform/Scene.h"

// The stage scene between the world map and play: the chosen world's diorama with its
// name, progress and clear reward, seen as its card on the map shows it, start and back,
// and the celebration of a world just completed. Photo mode is its neighbour on the
// controller (StagePhotoMode).
class SceneStage : public BehaviourOf<SceneStage> {
 public:
  static constexpr const char* kTypeName = "SceneStage";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void awake() override;
  void start() override;
  void update() override;

  // The celebration of a world just completed: its buttons, then the hint or invitation.
  void setComplete();

  // The diorama of the world on the stage; none before the stage has a world.
  SceneObject* shownWorld() const { return mp_WorldObject; }

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void cmd_Close();
  void cmd_Clear();
  void evaluationOpen();
  void cmd_Reset();
  void cmd_Start();
  void startConfirm();
  void Init_StageInfo();
  void placeCamera();
  void refreshClearReward();
  void invite();

  SceneObject* mp_lblName = nullptr;
  SceneObject* mp_lblCompltes = nullptr;
  SceneObject* mp_lblCompletePercent = nullptr;
  SceneObject* mp_lblClearReward = nullptr;
  SceneObject* mp_lblClearRewardPercent_Ing = nullptr;
  SceneObject* mp_lblClearRewardPercent = nullptr;
  SceneObject* mp_WorldObject = nullptr;
  SceneObject* mp_MainCamera = nullptr;
};
