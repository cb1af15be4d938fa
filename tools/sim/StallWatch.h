#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "GameSnapshot.h"

// Tells a game that has stopped progressing from one that is only slow: a game stalls
// when it earns no gold and reaches no milestone for `kStallSeconds` of play in which
// nothing the player chose was waiting (an advert on screen is such a wait). A stalled
// game is a fault of the game or of the bot, never a data point.
class StallWatch {
 public:
  static constexpr double kStallSeconds = 120.0;

  struct Stall {
    double seconds = 0.0;  // play time when the stall was found
    std::string reason;
    GameSnapshot snapshot;
  };

  // One look after a frame of `frameSeconds`: the lifetime gold, the count of milestones
  // reached so far, and whether the player is waiting on something they chose.
  void observe(double playSeconds, double frameSeconds, std::int64_t goldTotal, std::size_t milestones,
               bool playerWaiting);
  // The pause of a game between sessions: nothing is expected of it.
  void restart(std::int64_t goldTotal, std::size_t milestones);
  const std::optional<Stall>& stall() const { return m_Stall; }

 private:
  double mf_Quiet = 0.0;  // seconds of play without progress
  std::int64_t mn_GoldTotal = -1;
  std::size_t mn_Milestones = 0;
  std::optional<Stall> m_Stall;
};
