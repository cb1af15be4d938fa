#pragma once
#include <cstdint>
#include <memory>
#include <vector>

class SceneGame;

// An advert the game offers the player for a reward. The spending bot asks each offer in
// turn, every frame, after it has answered the popup on screen and before it spends.
class AdvertOffer {
 public:
  virtual ~AdvertOffer() = default;
  // Takes the offer if it is on screen and an advert is ready. True while the offer or
  // the advert it started holds the player's attention (nothing else is done then).
  virtual bool take(SceneGame& game) = 0;
  // Rewarded adverts watched through this offer, where the offer counts them itself.
  int watched() const { return mn_Watched; }
  // Gold their rewards paid, likewise.
  std::int64_t goldGained() const { return mn_Gold; }

  // The offers of the play modes: the bonus gold after a lost series and gold-up mode.
  static std::vector<std::unique_ptr<AdvertOffer>> playModes();
  // A house advert covers the screen (no offer is in reach under it).
  static bool advertOnScreen();

 protected:
  int mn_Watched = 0;
  std::int64_t mn_Gold = 0;
};
