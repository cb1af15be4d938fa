#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "AdvertOffer.h"
#include "SpenderBot.h"
#include "Timeline.h"

class PlaySession;

// A steady player of the whole game: plays the open world with the most left to collect,
// spends as the spending bot does, takes every advert offer (unless told not to), opens
// the next world as soon as it can pay in the currency the world takes (saving for it
// once it is within a few minutes' income), and earns the passive income of completed
// worlds while it plays. It writes down when it reaches each milestone.
class PlayerBot {
 public:
  // Where a game stops: a world completed, a weapon level reached, or simulated hours.
  struct Until {
    enum class Kind { WorldCompleted, WeaponLevel, Hours } kind = Kind::Hours;
    double value = 1.0;
    // "world:N", "weapon:N" or "hours:H"; none for any other text.
    static std::optional<Until> parse(const std::string& text);
  };
  struct Options {
    bool adverts = true;
    Until until;
    // A game that never reaches its end (a world it cannot open) stops here.
    double maxHours = 100.0;
  };
  struct Totals {
    SpenderBot::Totals spending;
    int advertsWatched = 0;
    std::int64_t advertGold = 0;  // gold the advert rewards paid
    int worldSwitches = 0;
  };

  PlayerBot(PlaySession& session, Options options);
  ~PlayerBot();
  PlayerBot(const PlayerBot&) = delete;
  PlayerBot& operator=(const PlayerBot&) = delete;
  // One frame of play and the bot's look at it.
  void frame();
  bool done() const;
  const std::vector<Milestone>& timeline() const { return mlst_Timeline; }
  const std::vector<Sample>& samples() const { return mlst_Samples; }
  Totals totals() const;

  // Saving for a gold world starts once its price is within this much income.
  static constexpr double kSavingMinutes = 3.0;

 private:
  void act();
  bool openWorlds();
  void saveForNextWorld();
  void chooseWorld();
  void record();
  void reach(const std::string& name);

  PlaySession& m_Session;
  Options m_Options;
  SpenderBot m_Spender;
  std::vector<std::unique_ptr<AdvertOffer>> mlst_Offers;
  std::vector<Milestone> mlst_Timeline;
  std::vector<Sample> mlst_Samples;
  std::set<std::string> mlst_Reached;
  // Gold totals of the last minute, one a second, for the income the bot saves against.
  std::deque<std::int64_t> mlst_GoldTotals;
  long mn_Frames = 0;
  // An advert covers the screen: the player only watches.
  bool mbln_AdvertShown = false;
  int mn_AdvertSubscription = 0;
  int mn_WorldSwitches = 0;
  int mn_WorldsCompleted = 0;  // as the income was last counted
};
