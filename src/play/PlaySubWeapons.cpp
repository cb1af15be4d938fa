/*
 * Nothing is stored about the state of play: each answer is read anew from the sibling parts,
 * pause and placement from PlayState and fever from PlayFever, so a change there shows in the very
 * next call.
 */
#include "play/PlaySubWeapons.h"

#include "play/PlayFever.h"
#include "play/PlayState.h"
#include "play/SubWeapon.h"

STOVANEL_REGISTER_BEHAVIOUR(PlaySubWeapons)

namespace {
constexpr float kFeverChargeRate = 10.0f;
constexpr float kSpinSeconds = 1.0f;
constexpr float kFeverSpinSeconds = 0.5f;
// How far along the play camera's ray through the holder the model hangs.
constexpr float kModelDistance = 10.0f;
}  // namespace

void PlaySubWeapons::fields(FieldVisitor& v) { v.refs("mlst_SubAttacks", mlst_SubAttacks); }

SubWeapon* PlaySubWeapons::subWeapon(int i) const {
  // The range test comes before the cast, since a negative i would wrap to a huge size_t; an empty
  // slot gives null as well.
  if (i < 0 || i >= static_cast<int>(mlst_SubAttacks.size()) || mlst_SubAttacks[static_cast<size_t>(i)] == nullptr) {
    return nullptr;
  }
  return mlst_SubAttacks[static_cast<size_t>(i)]->getComponent<SubWeapon>();
}

bool PlaySubWeapons::holds() const { return part<PlayState>().isPause(); }

float PlaySubWeapons::chargeRate() const { return part<PlayFever>().isFever() ? kFeverChargeRate : 1.0f; }

float PlaySubWeapons::spinSeconds() const { return part<PlayFever>().isFever() ? kFeverSpinSeconds : kSpinSeconds; }

glm::vec3 PlaySubWeapons::placeFor(const SceneObject* holder) const {
  return part<PlayState>().alongRayThroughUI(holder, kModelDistance);
}
