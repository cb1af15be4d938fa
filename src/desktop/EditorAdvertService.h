#pragma once
#include "platform/Adverts.h"

// The development platform's advertising service: ready at once, every load answered on
// the next delivery, and nothing on screen. There the advert manager itself grants a
// rewarded video the moment it is asked for.
class EditorAdvertService : public AdvertService {
 public:
  void initialise() override { mbln_Initialised = true; }
  bool isInitialised() const override { return mbln_Initialised; }
  void loadInterstitial() override;
  bool interstitialReady() const override { return mbln_InterstitialReady; }
  void showInterstitial() override;
  void loadRewarded() override;
  void showRewarded() override {}

 private:
  bool mbln_Initialised = false;
  bool mbln_InterstitialReady = false;
};
