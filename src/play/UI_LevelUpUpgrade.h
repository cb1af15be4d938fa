#pragma once
#include <cstdint>
#include <vector>

#include "core/SecureValue.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"

class UpgradeItem;

// The upgrade result panel ("UI_LevelUpUpgrade"): the kind's icon shaking, then the new
// level's caption or a failure effect, its close, and after a failure the offer to win the
// gold back (a GoldRecovery beside it).
class UI_LevelUpUpgrade : public BehaviourOf<UI_LevelUpUpgrade> {
 public:
  static constexpr const char* kTypeName = "UI_LevelUpUpgrade";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;

  // Starts the show of one attempt on `item`'s kind, `levelup` being the next level.
  void set(const SceneObject* image, UpgradeItem* item, UpgradeItem* levelup, bool isSuccess, std::int64_t price);
  void setInfo(const UpgradeItem* item);
  void complete();
  void cmd_Skip();
  void cmd_Close();

  bool isSuccess() const { return mbln_isSuccess; }
  bool isPlaying() const { return mbln_Prev; }
  SceneObject* icon() const { return mp_UpgradeIcon; }
  SceneObject* levelUpIcon() const { return mp_UpgradeIconLevelUp; }

 private:
  void clearPrevious();
  SceneObject* placeIcon(const SceneObject* image, const char* name);
  void addEffect(const SceneObject* original, const glm::vec3& at, float scale, const char* name);
  void clearEffects();

  SceneObject* mp_LevelUpSuccessText = nullptr;
  SceneObject* mp_LevelUpFailText = nullptr;
  SceneObject* mp_PrevEffect = nullptr;
  SceneObject* mp_LevelUpSuccessEffect = nullptr;
  SceneObject* mp_LevelUpFailEffect = nullptr;
  SceneObject* mp_Position = nullptr;
  SceneObject* mp_Close = nullptr;

  SceneObject* mp_UpgradeIcon = nullptr;
  SceneObject* mp_UpgradeIconLevelUp = nullptr;
  UpgradeItem* mp_UpgradeItem = nullptr;
  UpgradeItem* mp_UpgradeItemLevelUp = nullptr;
  bool mbln_isSuccess = false;
  bool mbln_Prev = false;
  SVLong msv_Price;
  TweenHandle mp_IconTweener;
  std::vector<ObjectHandle> mlst_Effects;
};
