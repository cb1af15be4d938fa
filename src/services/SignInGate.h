#pragma once
#include "platform/Scene.h"

// The features that need a signed-in player.
enum class SignInFeature { Ranking, DataBackup, DataRestore, Coupon, RecommendedGames };

namespace SignInGate {
// True when the player is signed in and the feature may go on. Otherwise: while the
// sign-in is still under way, a popup asking to try again shortly; on a phone, the
// question whether to sign in now, whose yes calls "cmd_SocialLogin" on `scene`;
// elsewhere nothing.
bool pass(SignInFeature feature, SceneObject* scene);
}  // namespace SignInGate
