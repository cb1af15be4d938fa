/*
 * Starts a sign-in for a scene and handles its result. SocialManager gets the two answers as
 * method names, so both must stay registered. Either answer goes through finished, which closes
 * the panel and shows the outcome, and a success then runs the stored continuation.
 */
#include "services/SocialLoginCommands.h"

#include <utility>

#include "core/KesLocal.h"
#include "services/SocialManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(SocialLoginCommands)

namespace {
constexpr const char* kLoginPanel = "UI_Loading_GoogleLogin";
}

void SocialLoginCommands::registerMethods() {
  STOVANEL_METHOD(SocialLoginCommands, socialLogin);
  STOVANEL_METHOD(SocialLoginCommands, socialLoginSuccess);
  STOVANEL_METHOD(SocialLoginCommands, socialLoginFail);
}

void SocialLoginCommands::socialLogin() {
  SocialManager* social = SocialManager::getInstance();
  if (social == nullptr || !social->login(gameObject(), STOVANEL_METHOD_NAME(SocialLoginCommands, socialLoginSuccess), STOVANEL_METHOD_NAME(SocialLoginCommands, socialLoginFail))) {
    return;
  }
  if (UIManager* ui = UIManager::getInstance()) {
    ui->activeUI(kLoginPanel);
  }
}

void SocialLoginCommands::socialLoginSuccess() {
  finished("로그인을 성공 했습니다.");
  // Emptied before the call, so it runs once and may itself store the next one.
  if (const std::function<void()> then = std::exchange(m_AfterSignIn, {})) {
    then();
  }
}

void SocialLoginCommands::socialLoginFail() {
  // Dropped, so a later sign-in does not carry out what this one was asked for.
  m_AfterSignIn = {};
  finished("로그인을 실패 했습니다.");
}

void SocialLoginCommands::finished(const char* message) {
  if (UIManager* ui = UIManager::getInstance()) {
    ui->DeactiveUI(kLoginPanel);
  }
  if (PopupManager* popups = PopupManager::getInstance()) {
    popups->show(POPUPTYPE::OK, KesLocal::get("로그인"), KesLocal::get(message), nullptr, "", "");
  }
}
