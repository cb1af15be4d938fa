#pragma once
#include "platform/Adverts.h"
#include "platform/Scene.h"

class HouseAdvertPlayer;

// The desktop's stand-in for a phone's advertising service (--platform android or ios):
// the game's own house adverts, played by an object that survives scene changes.
class HouseAdvertService : public AdvertService {
 public:
  HouseAdvertService() = default;
  explicit HouseAdvertService(int rewardedSeconds) : mn_RewardedSeconds(rewardedSeconds) {}
  void initialise() override { mbln_Initialised = true; }
  bool isInitialised() const override { return mbln_Initialised; }
  void loadInterstitial() override;
  bool interstitialReady() const override;
  void showInterstitial() override;
  void loadRewarded() override;
  void showRewarded() override;

  // The player, made when first needed; none before initialisation.
  HouseAdvertPlayer* player();

 private:
  bool mbln_Initialised = false;
  int mn_RewardedSeconds = 0;  // none: the player's own length
  ObjectHandle mp_Player;
};
