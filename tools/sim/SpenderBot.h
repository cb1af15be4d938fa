#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "AdvertOffer.h"

class SceneGame;

// A player who spends: answers every popup as a player who wants to go on playing would
// (OK to hints and congratulations, yes to an advert for gold-up mode or bonus gold, no
// to other offers, closing the world-complete message so the gold object keeps paying),
// plays each result panel through, watches every rewarded advert it asked for to the end
// (doing nothing else meanwhile), takes the bonus-gold offer and gold-up mode whenever an
// advert is ready and no interstitial covers the screen (a popup is answered before any
// offer is taken, and an offer before its result panel is closed), and whenever play is open buys
// the affordable purchase with the best expected gain per gold: the weapon's next level
// by the damage it adds, each upgrade kind by the share of income or damage it adds
// (kinds whose effect the play scene does not yet use come last).
class SpenderBot {
 public:
  struct Totals {
    std::int64_t goldSpent = 0;  // prices paid, less the free upgrades given back
    long levelupsTried = 0;
    long levelupsSucceeded = 0;
    long upgradesTried = 0;
    long upgradesSucceeded = 0;
    int interstitials = 0;
  };

  // One look at the play scene; call it every frame or every few.
  void act(SceneGame& game);
  // What holds the player's attention first: answers the popup, takes an advert offer
  // that is up, plays a result panel through. True when it did one of them.
  bool attend(SceneGame& game);
  // Buys the best affordable purchase, when play is open.
  void buy(SceneGame& game);
  // A player who declines adverts says no to every advert offer's popup.
  void setAdverts(bool watches) { mbln_Adverts = watches; }
  const Totals& totals() const { return m_Totals; }
  // The advert offers the bot takes itself (the play modes' unless told otherwise).
  void setOffers(std::vector<std::unique_ptr<AdvertOffer>> offers) { mlst_Offers = std::move(offers); }
  // Gold the bot keeps and does not spend (a player saving for something dearer).
  void setReserve(std::int64_t gold) { mn_Reserve = gold; }
  // A player who wins failed purchases back through an advert tries a chancy one only
  // while an advert is ready to win it back.
  void setWaitsForRecovery(bool waits) { mbln_WaitsForRecovery = waits; }
  // The level of every upgrade kind, by its name.
  static std::map<std::string, int> upgradeLevels();
  // The name of upgrade kind `kind` ("GOLDUP", ...).
  static std::string upgradeName(int kind);

 private:
  bool answerPopup();
  bool finishResults(SceneGame& game);
  bool takeAdvertOffers(SceneGame& game);

  Totals m_Totals;
  std::int64_t mn_Reserve = 0;
  bool mbln_Adverts = true;
  bool mbln_WaitsForRecovery = false;
  std::vector<std::unique_ptr<AdvertOffer>> mlst_Offers = AdvertOffer::playModes();
};
