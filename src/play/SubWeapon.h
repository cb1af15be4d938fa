#pragma once
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/Scene.h"

// One of the two sub weapons: hangs beside the UI, fills its gauge while it waits,
// then spins, shakes and throws a copy of itself at the object.
class SubWeapon : public BehaviourOf<SubWeapon> {
 public:
  static constexpr const char* kTypeName = "SubWeapon";
  SceneObject* mp_AttackObject = nullptr;
  SceneObject* mp_Gauge = nullptr;
  float mf_TimeMax = 1.0f;
  int mn_AttackPower = 1;
  int mn_Level = 1;
  glm::vec3 mvec_Position{0.0f};
  float mf_TimeCurrent = 0.0f;
  int mn_Index = 0;

  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  void refreshWeapon();
  void DoAttack();

 private:
  // The model while it lives; the scene may free it before this holder goes.
  SceneObject* model() const { return mp_AttackHandle.get(); }
  ObjectHandle mp_AttackHandle;
  // The model's turn between spins: a spin cut short by the next throw starts again
  // from here, so its turns never add up.
  glm::quat mq_RestRotation{1.0f, 0.0f, 0.0f, 0.0f};
};
