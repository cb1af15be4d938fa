/*
 * Stands between the game and the platform's social service: requests go out through
 * Social::service(), and results return as events on one subscription, are sorted by hear and end
 * in a named call on the waiting object. The receiver and its two method names form the slot that
 * setPending fills and invokePending reads. The connection state is not copied here but asked of
 * the service each time; the push id, its state and the mark of a failed sign-in are kept.
 */
#include "services/SocialManager.h"

#include <spdlog/spdlog.h>

#include "core/GameData.h"
#include "core/KesLocal.h"
#include "platform/Device.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(SocialManager)

namespace {
constexpr const char* kLoadingPanel = "UI_Loading";
constexpr const char* kNoPushId = "NOID";
// A real push id is longer than this.
constexpr std::size_t kShortestPushId = 10;

bool isPhone() {
  const RuntimePlatform platform = Device::platform();
  return platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer;
}
}  // namespace

// The result decides whether start subscribes; an instance that got false hears no events.
void SocialManager::awake() { mbln_Kept = claimSingleton(); }

void SocialManager::start() {
  if (!mbln_Kept) {
    return;
  }
  mbln_GameCenterLoginFail = false;
  mn_PushState = PUSHSTATE::NONE;
  // Every platform's sign-in and push-id results come here for the life of the game,
  // whether or not push was wanted at start.
  mn_Subscription = Social::subscribe([this](const SocialEvent& event) { hear(event); });
}

void SocialManager::onDestroy() {
  // Zero stands for no subscription, as in an instance whose claim failed or that never reached
  // start.
  if (mn_Subscription != 0) {
    Social::unsubscribe(mn_Subscription);
    mn_Subscription = 0;
  }
  SingletonBehaviour<SocialManager>::onDestroy();
}

void SocialManager::hear(const SocialEvent& event) {
  switch (event.kind) {
    case SocialEventKind::Connected: OnPlayerConnected(); break;
    case SocialEventKind::ConnectionFailed: OnPlayerConectionFailed(); break;
    case SocialEventKind::Disconnected: OnPlayerDisconnected(); break;
    case SocialEventKind::PushIdLoaded: OnPushIdLoaded(true, event.pushId); break;
    case SocialEventKind::PushIdFailed: OnPushIdLoaded(false, ""); break;
  }
}

SocialState SocialManager::getState() const { return Social::service().state(); }

bool SocialManager::isWorking() const {
  return getState() == SocialState::CONNECTING || mn_PushState == PUSHSTATE::REQUEST;
}

// Judged by length alone: "NOID" has 4 characters and an unset id 0, both under 10, while an id of
// exactly 10 counts.
bool SocialManager::hasPushID() const { return mstr_PushID.size() >= kShortestPushId; }

bool SocialManager::pushUnavailable() { return Device::operatingSystem().find("8.0.0") != std::string::npos; }

std::string SocialManager::getUserID() const { return isLogin() ? Social::service().playerId() : ""; }

bool SocialManager::login(SceneObject* receiver, const std::string& success, const std::string& fail) {
  const SocialState state = getState();
  // The slot is left alone here, so an attempt under way still answers the object that began it.
  if (state != SocialState::DISCONNECTED && state != SocialState::UNDEFINED) {
    return true;
  }
  // Filled before connect, so that the result finds whom to call.
  setPending(receiver, success, fail);
  // Only iOS is held back: a failure on Android sets the same mark, yet the next login connects
  // again.
  if (Device::platform() == RuntimePlatform::IPhonePlayer && mbln_GameCenterLoginFail) {
    if (PopupManager* popups = PopupManager::getInstance()) {
      popups->show(POPUPTYPE::OK, KesLocal::get("게임센터 로그인"),
                   KesLocal::get("게임센터 로그인을 하려면\n\n'설정 > Game Center > 로그인'으로\n\n이동해서 해주세요."),
                   nullptr, "", "");
    }
    return false;
  }
  // Every platform, the desktop's stand-in included, answers as the service's event.
  Social::service().connect();
  spdlog::info("Social Login Start");
  showLoading(true);
  return true;
}

void SocialManager::logout() { Social::service().disconnect(); }

void SocialManager::OnPlayerConnected() {
  showLoading(false);
  spdlog::info("Social Login Success");
  // An empty handle means that nobody waits or that the waiting object is gone; the history is
  // then neither marked nor saved.
  if (mp_ReceiveObject.get() == nullptr) {
    return;
  }
  // Forgotten with the call, so a later event does not reach this receiver a second time.
  invokePending(mstr_ReceiveSuccess, true);
  GameData* data = GameData::getInstance();
  data->history().setSocialLogin(true);
  data->save();
}

void SocialManager::OnPlayerConectionFailed() {
  showLoading(false);
  spdlog::info("Social Login Fail");
  mbln_GameCenterLoginFail = true;
  invokePending(mstr_ReceiveFail, true);
}

// A finished sign-in has emptied the slot, so a later disconnect calls nobody unless a new request
// has filled it since.
void SocialManager::OnPlayerDisconnected() { invokePending(mstr_ReceiveFail); }

void SocialManager::ready_PushNotification(SceneObject* receiver, const std::string& success,
                                           const std::string& fail) {
  // Needed first even when no request goes out, because the early answers below are also read from
  // the slot.
  setPending(receiver, success, fail);
  if (!isPhone()) {
    invokePending(mstr_ReceiveSuccess);
    return;
  }
  // An id already loaded is reused; after FAIL the service is asked again.
  if (mn_PushState == PUSHSTATE::READY) {
    invokePending(mstr_ReceiveSuccess);
    return;
  }
  // Set before the request, so an answer given during that call is not overwritten. It also keeps
  // isWorking true until the result arrives.
  mn_PushState = PUSHSTATE::REQUEST;
  Social::service().requestPushId();
}

void SocialManager::OnPushIdLoaded(bool success, const std::string& pushId) {
  if (success) {
    mstr_PushID = pushId;
    mn_PushState = PUSHSTATE::READY;
    invokePending(mstr_ReceiveSuccess);
  } else {
    mstr_PushID = kNoPushId;
    mn_PushState = PUSHSTATE::FAIL;
    invokePending(mstr_ReceiveFail);
  }
}

// Widening loses nothing, so both overloads submit the same score.
void SocialManager::rankingData(const std::string& key, std::int32_t value) {
  rankingData(key, static_cast<std::int64_t>(value));
}

void SocialManager::rankingData(const std::string& key, std::int64_t value) {
  Social::service().submitScore(key, value);
}

void SocialManager::rankingShow(const std::string& key) { Social::service().showLeaderboard(key); }

void SocialManager::setPending(SceneObject* receiver, const std::string& success, const std::string& fail) {
  mp_ReceiveObject = ObjectHandle(receiver);
  mstr_ReceiveSuccess = success;
  mstr_ReceiveFail = fail;
}

void SocialManager::invokePending(std::string method, bool forget) {
  // Read before the slot is emptied, or there would be nobody left to call.
  SceneObject* receiver = mp_ReceiveObject.get();
  // Forgotten first: the method may start the next sign-in or push-id request.
  if (forget) {
    mp_ReceiveObject = ObjectHandle();
  }
  if (receiver != nullptr && !method.empty()) {
    invokeMethod(receiver, method);
  }
}

void SocialManager::showLoading(bool shown) {
  if (UIManager* ui = UIManager::getInstance()) {
    if (shown) {
      ui->activeUI(kLoadingPanel);
    } else {
      ui->DeactiveUI(kLoadingPanel);
    }
  }
}
