#pragma once
#include <vector>

#include <glm/vec3.hpp>

#include "play/PlayPart.h"

class SubWeapon;

// The two sub weapons beside the interface, as play sees them: their holders, whether
// they may charge and throw, and how fast.
class PlaySubWeapons : public PlayPart<PlaySubWeapons> {
 public:
  static constexpr const char* kTypeName = "PlaySubWeapons";

  void fields(FieldVisitor& v) override;

  // The sub weapon of holder i (0 or 1); none without one.
  SubWeapon* subWeapon(int i) const;
  // Sub weapons wait while play is paused.
  bool holds() const;
  // How much faster than the clock they charge (ten times in fever).
  float chargeRate() const;
  // How long a model's spin before its throw lasts (half as long in fever).
  float spinSeconds() const;
  // Where a holder's model hangs on the play field.
  glm::vec3 placeFor(const SceneObject* holder) const;

 private:
  std::vector<SceneObject*> mlst_SubAttacks;
};
