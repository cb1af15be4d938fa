#pragma once
#include <functional>

#include "platform/Scene.h"

// A scene's sign-in on request (the yes of the sign-in gate's question): "socialLogin"
// starts it under the scene's panel "UI_Loading_GoogleLogin", and its two answers take the
// panel away and tell the player how it went; a successful one then goes on with what
// the player had asked for. Sits on the scene's controller.
class SocialLoginCommands : public BehaviourOf<SocialLoginCommands> {
 public:
  static constexpr const char* kTypeName = "SocialLoginCommands";

  void socialLogin();
  // What to do once the next sign-in has succeeded; none forgets what was set before.
  void setAfterSignIn(std::function<void()> then) { m_AfterSignIn = std::move(then); }

  void registerMethods() override;

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void socialLoginFail();
  void socialLoginSuccess();
  void finished(const char* message);

  std::function<void()> m_AfterSignIn;
};
