#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "core/SecureValue.h"
#include "platform/Scene.h"

// The weapon level-up panel ("UI_LevelUp"): the decided attempt played as a short show
// (the old model shaking, then the new one turning or a failure effect), its captions, its
// close, and after a failure the offer to win the gold back (a GoldRecovery beside it).
class UI_Levelup : public BehaviourOf<UI_Levelup> {
 public:
  static constexpr const char* kTypeName = "UI_Levelup";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void update() override;

  // Starts the show of one attempt on the current (`prev`) and next (`next`) weapon.
  void set(const SceneObject* prev, const SceneObject* next, const std::string& strName,
           const std::string& strAbility, bool isSuccess, std::int64_t price);
  // Shows the result: 2.5 s after `set`, or at once on a skip.
  void complete();
  void cmd_Skip();
  void cmd_Close();

  bool isSuccess() const { return mbln_isSuccess; }
  bool isPlaying() const { return mbln_Prev; }
  SceneObject* prevWeapon() const { return mp_PrevWeapon.get(); }
  SceneObject* nextWeapon() const { return mp_LevelUpWeapon.get(); }

 private:
  SceneObject* placeModel(const SceneObject* original);
  void addEffect(const SceneObject* original, float z);
  void clearEffects();

  SceneObject* mp_LevelUPCamera = nullptr;
  SceneObject* mp_LevelUpSuccessText = nullptr;
  SceneObject* mp_LevelUpFailText = nullptr;
  SceneObject* mp_PrevEffect = nullptr;
  SceneObject* mp_LevelUpSuccessEffect = nullptr;
  SceneObject* mp_LevelUpFailEffect = nullptr;
  SceneObject* mp_Close = nullptr;

  ObjectHandle mp_PrevWeapon;
  ObjectHandle mp_LevelUpWeapon;
  bool mbln_isSuccess = false;
  bool mbln_Prev = false;
  bool mbln_Turning = false;
  SVLong msv_Price;
  std::vector<ObjectHandle> mlst_Effects;
};
