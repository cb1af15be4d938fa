#pragma once
#include <optional>

#include "desktop/HouseAdvertPanel.h"
#include "platform/Adverts.h"
#include "platform/Scene.h"

// Plays the desktop's house adverts on the engine's clock, posting the events a phone's
// advertising service would: loaded a moment after a load, opened or started on show,
// earned when a rewarded countdown runs out, then closed; closed alone when the player
// presses the close button first.
class HouseAdvertPlayer : public BehaviourOf<HouseAdvertPlayer> {
 public:
  static constexpr const char* kTypeName = "HouseAdvertPlayer";
  static constexpr float kLoadSeconds = 1.5f;
  static constexpr int kCountdownSeconds = 5;

  // How long a rewarded advert runs before it pays (the simulator plays them as long as
  // a phone's videos are).
  void setRewardedSeconds(int seconds) { mn_RewardedSeconds = seconds; }

  bool interstitialReady() const { return mbln_InterstitialReady; }
  void loadInterstitial();
  void showInterstitial();
  void loadRewarded();
  void showRewarded();
  // The advert on screen; none between shows.
  const HouseAdvertPanel* panel() const { return mp_Panel ? &*mp_Panel : nullptr; }

  void registerMethods() override;

 private:
  enum class Kind { Interstitial, Rewarded };
  // Named for the engine's timers.
  void interstitialLoaded();
  void rewardedLoaded();
  void tick();
  void show(Kind kind);
  void end(bool earned);

  bool mbln_InterstitialReady = false;
  bool mbln_RewardedReady = false;
  Kind m_Showing = Kind::Interstitial;
  int mn_SecondsLeft = 0;
  int mn_RewardedSeconds = kCountdownSeconds;
  int mn_Shows = 0;
  std::optional<HouseAdvertPanel> mp_Panel;
};
