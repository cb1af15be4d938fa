#pragma once
#include <functional>

#include "platform/Scene.h"

// The features that need a signed-in player.
enum class SignInFeature { Ranking, DataBackup, DataRestore, Coupon, RecommendedGames };

namespace SignInGate {
// True when the player is signed in and the feature may go on. Otherwise: while the
// sign-in is still under way, a popup asking to try again shortly; on a phone, the
// question whether to sign in now, whose yes calls "socialLogin" on `scene` and, once
// that sign-in succeeds, `afterSignIn` (the feature the player asked for goes on);
// elsewhere nothing.
bool pass(SignInFeature feature, SceneObject* scene, std::function<void()> afterSignIn = {});
}  // namespace SignInGate
