#pragma once
#include <functional>
#include <string>

#include "platform/Adverts.h"
#include "platform/Scene.h"
#include "platform/Singleton.h"

// The game's adverts through the platform's advertising service: one interstitial and one
// rewarded video kept loaded, failed video loads retried every second, and a rewarded
// video's outcome told to the object that asked for it by named call (success when the
// reward is earned, failure when closed early or not loaded).
class KesAdManager : public SingletonBehaviour<KesAdManager> {
 public:
  static constexpr const char* kTypeName = "KesAdManager";
  // Developer switch: no interstitial is loaded or shown.
  static bool ADVERT_DEBUG;

  // Interstitials.
  void Ready_Wall();
  void Show_Wall();
  bool Check_Wall() const;
  bool isShow_Wall() const { return mbln_ShowInterstitial; }
  // Rewarded videos.
  bool Ready_Rewarded() const { return mbln_RewardedReady; }
  bool isShow_Rewarded() const { return mbln_ShowRewarded; }
  void Show_Rewarded(SceneObject* receiver, const std::string& strSuccessMethod, const std::string& strFailMethod);
  // An advert of either kind covers the game.
  bool isShow_Advert() const { return mbln_ShowInterstitial || mbln_ShowRewarded; }
  // Told whenever an advert starts or stops covering the game (the play scene pauses on
  // it); none to stop.
  void setShownListener(std::function<void(bool shown)> listener) { mp_ShownListener = std::move(listener); }

  // The service's events.
  void OnInterstisialsClosed();
  void OnRewardedComplete(const std::string& product, double amount);
  void OnRewardedClosed();
  void OnRewardedLoaded();
  void OnRewardedStarted();
  void OnRewardedFailed(int code);

  void awake() override;
  void start() override;
  void update() override;
  void registerMethods() override;
  void onDestroy() override;

 private:
  // Called by name only: buttons, popups, timers and service answers.
  // A requested video that never started: the caller hears of a failure and play goes on.
  void GiveUpRewarded();
  // Asks the service for the next rewarded video (the delayed retry of a failed load).
  void RequestRewardedVideo();
  void hear(const AdvertEvent& event);
  // Calls the pending receiver's method, if one is pending, and forgets the receiver.
  void answer(const std::string& method);
  void showLoading(bool shown);
  void setShowInterstitial(bool shown);
  void setShowRewarded(bool shown);
  void shownChanged() const;

  ObjectHandle mp_Receiver;
  std::string mstr_RewardSuccessMethod;
  std::string mstr_RewardFailMethod;
  bool mbln_ReadyInterstitial = false;
  bool mbln_RewardedReady = false;
  bool mbln_ShowRewarded = false;
  bool mbln_ShowInterstitial = false;
  std::function<void(bool)> mp_ShownListener;
  float mf_Timer = 0.0f;
  bool mbln_Check = false;
  // This copy is the one kept (a later copy removes itself and does nothing).
  bool mbln_Kept = false;
  int mn_Subscription = 0;
};
