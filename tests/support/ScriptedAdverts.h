#pragma once
#include <memory>
#include <vector>

#include "platform/Adverts.h"
#include "platform/Time.h"

// An advertising service that does what the test tells it: it writes down every call
// (with the game time it came at) and posts events only on command, as a phone's
// service would answer later. Anything never commanded never answers.
class ScriptedAdverts : public AdvertService {
 public:
  // A new double as the running engine's service (the engine owns it).
  static ScriptedAdverts& install() {
    auto made = std::make_unique<ScriptedAdverts>();
    ScriptedAdverts& double_ = *made;
    Adverts::install(std::move(made));
    return double_;
  }

  // Whether the next initialise() works.
  bool initialiseWorks = true;
  // What the interstitial side reports as ready.
  bool interstitialLoaded = false;

  std::vector<float> initialiseTimes;
  std::vector<float> rewardedLoadTimes;
  int interstitialLoads = 0;
  int interstitialShows = 0;
  int rewardedShows = 0;

  void initialise() override {
    initialiseTimes.push_back(Time::time());
    mbln_Initialised = mbln_Initialised || initialiseWorks;
  }
  bool isInitialised() const override { return mbln_Initialised; }
  void loadInterstitial() override { ++interstitialLoads; }
  bool interstitialReady() const override { return interstitialLoaded; }
  void showInterstitial() override { ++interstitialShows; }
  void loadRewarded() override { rewardedLoadTimes.push_back(Time::time()); }
  void showRewarded() override { ++rewardedShows; }

  // Commands: the answers a real service gives, posted for the next delivery.
  void rewardedLoaded() { Adverts::post(AdvertEventKind::RewardedLoaded); }
  void rewardedLoadFails(int code = 3) { Adverts::post({AdvertEventKind::RewardedLoadFailed, "", 0.0, code}); }
  void watchedToTheEnd() {
    Adverts::post(AdvertEventKind::RewardedStarted);
    Adverts::post({AdvertEventKind::RewardEarned, "coins", 10.0, 0});
    Adverts::post(AdvertEventKind::RewardedClosed);
  }
  void closedEarly() {
    Adverts::post(AdvertEventKind::RewardedStarted);
    Adverts::post(AdvertEventKind::RewardedClosed);
  }
  void interstitialOpened() { Adverts::post(AdvertEventKind::InterstitialOpened); }
  void interstitialClosed() { Adverts::post(AdvertEventKind::InterstitialClosed); }

 private:
  bool mbln_Initialised = false;
};
