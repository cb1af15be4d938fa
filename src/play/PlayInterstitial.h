#pragma once
#include <cstdint>

#include "core/SecureValue.h"
#include "play/PlayPart.h"

// The interstitial advert between successful purchases, which the weapon and the upgrade
// screens share: its counter, and the free upgrade it grants when it shows.
class PlayInterstitial : public PlayPart<PlayInterstitial> {
 public:
  static constexpr const char* kTypeName = "PlayInterstitial";

  void start() override;

  // Counts one successful attempt; true when it showed an interstitial.
  bool showWall();
  // A result panel closed on an attempt that cost `price`: a success that brings the
  // interstitial gives the gold back.
  void attemptClosed(bool blnSuccess, std::int64_t price);
  int counter() const { return msv_WallCounter.get(); }
  // Interstitials shown since the scene started.
  int shown() const { return mn_Shown; }

 private:
  SVInt msv_WallCounter;
  int mn_Shown = 0;
};
