#pragma once
#include <string>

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
  // Rewarded videos.
  bool Ready_Rewarded() const { return mbln_RewardedReady; }
  bool isShow_Rewarded() const { return mbln_ShowRewarded; }
  void Show_Rewarded(SceneObject* receiver, const std::string& strSuccessMethod, const std::string& strFailMethod);

 private:
  bool mbln_RewardedReady = false;
  bool mbln_ShowRewarded = false;
};
