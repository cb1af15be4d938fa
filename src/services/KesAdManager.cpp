/*
 * Asks the service for adverts, shows them on request and tells the object that asked how a
 * rewarded video ended. Service events arrive in hear, which passes them to handlers that keep the
 * ready and shown flags; Show_Rewarded tests those flags before it takes a request. The first
 * answer uses up the receiver, so once a reward has been told, the failure call made at the close
 * does nothing. update drives initialisation and then asks for the first loads once; later loads
 * come from the event handlers, the give-up timer or Ready_Wall.
 */
#include "services/KesAdManager.h"

#include <spdlog/spdlog.h>

#include "platform/Device.h"
#include "platform/Time.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(KesAdManager)

bool KesAdManager::ADVERT_DEBUG = false;

namespace {
constexpr float kInitialiseRetrySeconds = 1.0f;
constexpr float kLoadRetrySeconds = 1.0f;
// A video that has not started this long after it was asked for is given up, so a
// service that never answers cannot hold the game under the loading panel.
constexpr float kStartTimeoutSeconds = 15.0f;
constexpr const char* kLoadingPanel = "UI_Loading";
}  // namespace

void KesAdManager::awake() { mbln_Kept = claimSingleton(); }

void KesAdManager::start() {
  if (!mbln_Kept) {
    return;
  }
  mf_Timer = 0.0f;
  Adverts::service().initialise();
  mn_Subscription = Adverts::subscribe([this](const AdvertEvent& event) { hear(event); });
}

void KesAdManager::registerMethods() {
  STOVANEL_METHOD(KesAdManager, RequestRewardedVideo);
  STOVANEL_METHOD(KesAdManager, GiveUpRewarded);
}

void KesAdManager::onDestroy() {
  // Still 0 when start returned early, as in a copy that was not kept.
  if (mn_Subscription != 0) {
    Adverts::unsubscribe(mn_Subscription);
    mn_Subscription = 0;
  }
  SingletonBehaviour<KesAdManager>::onDestroy();
}

void KesAdManager::update() {
  if (!mbln_Kept) {
    return;
  }
  AdvertService& service = Adverts::service();
  if (!service.isInitialised()) {
    // Runs only until the service is initialised; each retry comes once more than one second has
    // added up.
    mf_Timer += Time::deltaTime();
    if (mf_Timer > kInitialiseRetrySeconds) {
      service.initialise();
      mf_Timer = 0.0f;
    }
    return;
  }
  if (mbln_Check) {
    return;
  }
  mbln_Check = true;
  if (!mbln_RewardedReady) {
    service.loadRewarded();
  }
  if (!mbln_ReadyInterstitial && !ADVERT_DEBUG) {
    service.loadInterstitial();
    // Set when the load is asked for, not when it arrives; Check_Wall asks the service itself.
    mbln_ReadyInterstitial = true;
  }
}

void KesAdManager::hear(const AdvertEvent& event) {
  switch (event.kind) {
    case AdvertEventKind::InterstitialLoaded:
      break;
    case AdvertEventKind::InterstitialOpened:
      setShowInterstitial(true);
      break;
    case AdvertEventKind::InterstitialClosed:
      setShowInterstitial(false);
      OnInterstisialsClosed();
      break;
    case AdvertEventKind::RewardEarned:
      OnRewardedComplete(event.product, event.amount);
      break;
    case AdvertEventKind::RewardedLoaded:
      OnRewardedLoaded();
      break;
    case AdvertEventKind::RewardedClosed:
      OnRewardedClosed();
      break;
    case AdvertEventKind::RewardedStarted:
      OnRewardedStarted();
      break;
    case AdvertEventKind::RewardedLoadFailed:
      OnRewardedFailed(event.code);
      break;
  }
}

void KesAdManager::Ready_Wall() {
  if (!ADVERT_DEBUG) {
    Adverts::service().loadInterstitial();
  }
}

void KesAdManager::Show_Wall() {
  if (Check_Wall()) {
    Adverts::service().showInterstitial();
  }
}

bool KesAdManager::Check_Wall() const { return !ADVERT_DEBUG && Adverts::service().interstitialReady(); }

void KesAdManager::Show_Rewarded(SceneObject* receiver, const std::string& strSuccessMethod,
                                 const std::string& strFailMethod) {
  // A second request would overwrite the first caller's receiver. A refused request calls neither
  // of its methods.
  if (!mbln_RewardedReady || mbln_ShowRewarded) {
    return;
  }
  showLoading(true);
  Adverts::service().showRewarded();
  mp_Receiver = ObjectHandle(receiver);
  mstr_RewardSuccessMethod = strSuccessMethod;
  mstr_RewardFailMethod = strFailMethod;
  setShowRewarded(true);
  if (Device::isEditor()) {
    // No video plays on the development platform: the reward is earned at once.
    mbln_RewardedReady = false;
    // Completion comes before the close, so the receiver hears only of success. The ready flag is
    // false meanwhile, which makes the close ask for the next load.
    OnRewardedComplete("", 0.0);
    OnRewardedClosed();
    mbln_RewardedReady = true;
    return;
  }
  // Cancelled by name when the video starts, closes or fails to load.
  invoke(STOVANEL_METHOD_NAME(KesAdManager, GiveUpRewarded), kStartTimeoutSeconds);
}

void KesAdManager::OnRewardedStarted() {
  cancelInvoke(STOVANEL_METHOD_NAME(KesAdManager, GiveUpRewarded));
  // A started video is spent; the false flag makes OnRewardedClosed load the next one.
  mbln_RewardedReady = false;
}

void KesAdManager::GiveUpRewarded() {
  spdlog::warn("the rewarded video never started; the request is given up");
  answer(mstr_RewardFailMethod);
  setShowRewarded(false);
  // Show_Rewarded refuses requests until OnRewardedLoaded sets this again.
  mbln_RewardedReady = false;
  showLoading(false);
  Adverts::service().loadRewarded();
}

void KesAdManager::OnRewardedComplete(const std::string& product, double amount) {
  answer(mstr_RewardSuccessMethod);
  // The advert still counts as shown here; OnRewardedClosed ends that.
  showLoading(false);
}

void KesAdManager::OnRewardedClosed() {
  cancelInvoke(STOVANEL_METHOD_NAME(KesAdManager, GiveUpRewarded));
  answer(mstr_RewardFailMethod);
  if (!mbln_RewardedReady) {
    Adverts::service().loadRewarded();
  }
  setShowRewarded(false);
  showLoading(false);
}

void KesAdManager::OnRewardedLoaded() { mbln_RewardedReady = true; }

void KesAdManager::OnRewardedFailed(int code) {
  spdlog::info("rewarded video failed to load ({})", code);
  cancelInvoke(STOVANEL_METHOD_NAME(KesAdManager, GiveUpRewarded));
  answer(mstr_RewardFailMethod);
  // Each failure schedules one more try, so attempts go on, a second apart, until a load succeeds.
  if (!mbln_RewardedReady) {
    invoke(STOVANEL_METHOD_NAME(KesAdManager, RequestRewardedVideo), kLoadRetrySeconds);
  }
  setShowRewarded(false);
  showLoading(false);
}

void KesAdManager::OnInterstisialsClosed() { Adverts::service().loadInterstitial(); }

void KesAdManager::RequestRewardedVideo() { Adverts::service().loadRewarded(); }

void KesAdManager::answer(const std::string& method) {
  if (!mp_Receiver) {
    return;
  }
  SceneObject* receiver = mp_Receiver.get();
  // Forgotten before the call, so an answer raised from inside the called method finds no receiver
  // and nothing is told twice.
  mp_Receiver = ObjectHandle();
  invokeMethod(receiver, method);
}

void KesAdManager::setShowInterstitial(bool shown) {
  mbln_ShowInterstitial = shown;
  shownChanged();
}

void KesAdManager::setShowRewarded(bool shown) {
  mbln_ShowRewarded = shown;
  shownChanged();
}

void KesAdManager::shownChanged() const {
  if (mp_ShownListener) {
    // Passes the combined state: an interstitial closing while a rewarded video is shown reports
    // true. The call is also made when nothing changed, as after a failed load with no advert up.
    mp_ShownListener(isShow_Advert());
  }
}

void KesAdManager::showLoading(bool shown) {
  UIManager* ui = UIManager::getInstance();
  if (ui == nullptr) {
    return;
  }
  if (shown) {
    ui->activeUI(kLoadingPanel);
  } else {
    ui->DeactiveUI(kLoadingPanel);
  }
}
