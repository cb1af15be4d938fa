#pragma once
#include <bitset>
#include <cstddef>

// Why play is held. Each source adds its own reason when it opens and removes it when it
// closes; play runs again once no reason is left.
enum class PauseReason : std::size_t {
  Popup = 0,          // the popup presenter shows a message
  Panel = 1,          // a panel of the scene's registry is shown
  NewObjectShow = 2,  // a completed object is being shown
  TimeAttack = 3,     // a time-attack banner holds play
  Advert = 4,         // a rewarded advert asked for by play is showing
  PauseMenu = 5,      // the player opened the pause menu
  AdvertScreen = 6,   // an advert of either kind covers the game
  Count = 7,
};

class PauseReasons {
 public:
  void add(PauseReason reason) { mbits_Reasons.set(static_cast<std::size_t>(reason)); }
  void remove(PauseReason reason) { mbits_Reasons.reset(static_cast<std::size_t>(reason)); }
  void set(PauseReason reason, bool on) { mbits_Reasons.set(static_cast<std::size_t>(reason), on); }
  bool has(PauseReason reason) const { return mbits_Reasons.test(static_cast<std::size_t>(reason)); }
  bool any() const { return mbits_Reasons.any(); }

 private:
  std::bitset<static_cast<std::size_t>(PauseReason::Count)> mbits_Reasons;
};
