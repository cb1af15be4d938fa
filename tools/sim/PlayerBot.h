#pragma once
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "AdvertOffer.h"
#include "PlayLedger.h"
#include "SpenderBot.h"
#include "StallWatch.h"
#include "Timeline.h"

class GoldRecoveryOffer;
class PlaySession;

// A player of the whole game: starts on the world the tutorial leads into and plays each
// world until it is complete, then the lowest open world with something left; spends as
// the spending bot does; takes every advert offer (unless told not to), answering popups
// before it takes one; opens the next world as soon as it can pay in the currency the
// world takes (saving for it once it is within a few minutes' income); earns the passive
// income of completed worlds while it plays and, between sessions, while it is away. It
// writes down when it reaches each milestone, and stops at once when its game stalls.
class PlayerBot {
 public:
  // Where a game stops: a world completed, a weapon level reached, or hours of play.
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
    // Minutes of play before a break, and the break's; 0: one long session.
    double sessionMinutes = 0.0;
    double breakMinutes = 0.0;
  };
  struct WorldPurchase {
    int world = 0;
    double seconds = 0.0;  // of play
    std::string currency;  // "gold", "adverts" or "installs"
    std::int64_t price = 0;
    std::int64_t incomePerMinute = 0;  // at that moment
  };
  struct Totals {
    SpenderBot::Totals spending;
    PlayLedger ledger;
    int recoveryAdverts = 0;
    int worldSwitches = 0;
    std::int64_t worldGold = 0;  // gold paid for worlds
    std::vector<WorldPurchase> purchases;
    std::map<int, double> worldSeconds;  // play time on each world
    double elapsedSeconds = 0.0;
    int sessions = 1;
  };

  PlayerBot(PlaySession& session, Options options);
  ~PlayerBot();
  PlayerBot(const PlayerBot&) = delete;
  PlayerBot& operator=(const PlayerBot&) = delete;
  // One frame of play and the bot's look at it; a break first when a session is over.
  void frame();
  bool done() const;
  const std::vector<Milestone>& timeline() const { return mlst_Timeline; }
  const std::vector<Sample>& samples() const { return mlst_Samples; }
  const std::optional<StallWatch::Stall>& stall() const { return m_Stall.stall(); }
  Totals totals() const;

  // Saving for a gold world starts once its price is within this much income.
  static constexpr double kSavingMinutes = 3.0;

 private:
  void act();
  bool openWorlds();
  void saveForNextWorld();
  void chooseWorld();
  void takeBreak();
  void record();
  void reach(const std::string& name);
  std::int64_t incomePerMinute() const;

  PlaySession& m_Session;
  Options m_Options;
  SpenderBot m_Spender;
  GoldRecoveryOffer* mp_Recovery = nullptr;  // owned by the spender's offers
  std::int64_t mn_Recovered = 0;             // its gold as last counted
  StallWatch m_Stall;
  Totals m_Totals;
  std::vector<Milestone> mlst_Timeline;
  std::vector<Sample> mlst_Samples;
  // What was last written down, so only changes are looked up by name.
  int mn_WeaponLevel = -1;
  std::vector<int> mlst_UpgradeLevels;
  std::vector<std::pair<bool, bool>> mlst_Worlds;  // open, completed
  int mn_Objects = -1;
  // Gold totals of the last minute of play, one a second: the income the bot saves
  // against and writes down.
  std::deque<std::int64_t> mlst_GoldTotals;
  long mn_Frames = 0;
  double mf_SessionSeconds = 0.0;
  // An advert covers the screen: the player only watches.
  bool mbln_AdvertShown = false;
  int mn_AdvertSubscription = 0;
  int mn_WorldsCompleted = 0;  // as the income was last counted
};
