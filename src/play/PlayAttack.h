#pragma once
#include <cstdint>

#include <glm/vec3.hpp>

#include "play/DamageNumbers.h"
#include "play/PlayPart.h"
#include "play/ThrowPool.h"

class WeaponItem;

// Taps and throws: the player's taps on the play field, each throw of the current weapon
// with its critical and double chances, the hit and break effects, damage numbers, and
// the weapon on display.
class PlayAttack : public PlayPart<PlayAttack> {
 public:
  static constexpr const char* kTypeName = "PlayAttack";

  void fields(FieldVisitor& v) override;

  // The player's taps of this frame (the mouse on the development platform).
  void update_Touch();
  // A tap at a screen point: a throw unless it lands on the interface.
  void touchGame(const glm::vec3& touchpos, bool blnAutoAttack);
  // One throw, or two on a double; none while play is paused.
  void attackDo();
  // One throw of the current weapon at the object.
  void attack();
  // Ends a throw that hit a block or fell to the ground.
  void endThrow(SceneObject* thrown) { m_Throws.putAway(thrown); }
  // A damage number where a block was hit, or the hit added into the number standing
  // there.
  void addAttacked(std::int64_t nAttack, const glm::vec3& position, bool blnCritical);
  // The hit effect at a point of the block facing the play camera, and the break effect.
  void playHitEffect(const SceneObject* thrown);
  void playBreakEffect(const glm::vec3& at);
  // Shows the current weapon of the catalogue, where the interface marks it.
  void refreshWeapon();

  WeaponItem* currentWeapon() const { return mp_CurrentWeapon; }
  const SceneObject* weaponPrefab() const { return mp_WeaponPrefab; }
  // The interface marker of the weapon (fever flashes start there).
  SceneObject* weaponMarker() const { return mp_WeaponGauge; }
  SceneObject* weaponEffect() const { return mp_WeaponEffectPosition; }
  // Hits shown in this scene, counted one by one whether they stood alone or added into a
  // number already standing.
  long hitsShown() const { return mn_HitsShown; }

 private:
  void flashTouch(const glm::vec3& touchpos);
  void showDouble();

  SceneObject* mp_WeaponPosition = nullptr;
  SceneObject* mp_WeaponEffectPosition = nullptr;
  SceneObject* mp_WeaponGauge = nullptr;
  SceneObject* mp_DoubleMessage = nullptr;
  SceneObject* mprefab_Effect_Attack = nullptr;
  SceneObject* mprefab_Effect_Break = nullptr;
  SceneObject* mprefab_AttackedGauge = nullptr;
  SceneObject* mprefab_CriticalAttackedGauge = nullptr;

  WeaponItem* mp_CurrentWeapon = nullptr;
  const SceneObject* mp_WeaponPrefab = nullptr;
  SceneObject* mp_WeaponButton = nullptr;
  ThrowPool m_Throws;
  DamageNumbers m_DamageNumbers;
  long mn_HitsShown = 0;
};
