/*
 * Plays the spending side of a game, one step per look. An action that handles something on screen
 * uses up the look, and buying is tried only when nothing was there to handle. A purchase spans
 * several looks: buy ranks the affordable candidates and presses the button, and finishResults
 * later reads the outcome from the result panel and closes it. That is why tries and successes are
 * counted in different methods, with m_Totals as the state they share.
 */
#include "SpenderBot.h"

#include <vector>

#include "catalog/UpgradeItem.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponItem.h"
#include "catalog/WeaponManager.h"
#include "core/GameData.h"
#include "play/PlayCompletion.h"
#include "play/PlayInterstitial.h"
#include "play/PlayLevelUp.h"
#include "play/PlayState.h"
#include "play/PlayUpgrades.h"
#include "play/SceneGame.h"
#include "play/UI_LevelUpUpgrade.h"
#include "play/UI_Levelup.h"
#include "services/KesAdManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {
// Gain of kinds the play scene does not act on yet: bought once nothing better is left.
constexpr double kUnusedKindGain = 0.001;

struct Purchase {
  // Any other value is the UPGRADE index that upgradeButton takes.
  int kind = -1;  // -1: the weapon
  std::int64_t price = 0;
  // The gain is weighted by the chance of success before it is divided by the price.
  double valuePerGold = 0.0;
};

// What the next level of an upgrade adds, as a share of what the player earns.
double upgradeGain(UPGRADE kind, const UpgradeItem& now, const UpgradeItem& next) {
  // Each case turns the step from a to b into a fraction, so that kinds can be compared with one
  // another and with the weapon. GOLDUP from 20 to 30 gives 10 / 120, about 0.083: the bonus
  // already held makes the next one count for less.
  const double a = now.msv_Value.get();
  const double b = next.msv_Value.get();
  switch (kind) {
    case UPGRADE::GOLDUP:  // percent more gold per block
      return (b - a) / (100.0 + a);
    case UPGRADE::DOUBLE:  // percent of taps that throw twice
    case UPGRADE::FEVERUP:
      return (b - a) / 100.0;
    case UPGRADE::FEVERTIME:  // seconds of fever out of roughly a minute's cycle
      return (b - a) / 60.0;
    case UPGRADE::CRITICALPERCENT:  // a tenth of the value in percent, at about twice the damage
      // A step from 50 to 60 is one percent more critical taps, each adding about one normal hit:
      // 10 / 1000 = 0.01.
      return (b - a) / 1000.0;
    case UPGRADE::CRITICALPOWER:
      // Only critical taps profit, taken here as one in ten: 20 more power gives 0.2 * 0.1 = 0.02.
      return (b - a) / 100.0 * 0.1;
    case UPGRADE::SUBATTACK_0:
    case UPGRADE::SUBATTACK_1: {
      // Damage a second against the main weapon's taps at about five a second.
      const WeaponItem* weapon = WeaponManager::getInstance()->getCurrentWeapon();
      const double tapDamage = weapon != nullptr ? weapon->msv_Attack.get() * 5.0 : 50.0;
      // The value divides the damage as an interval in seconds; zero counts as no damage and is
      // never divided by. Going from 100 every 4 s to 120 every 3 s against a tapDamage of 50
      // gives (40 - 25) / 50 = 0.3.
      const double before = a > 0.0 ? static_cast<double>(now.msv_Value2.get()) / a : 0.0;
      const double after = b > 0.0 ? static_cast<double>(next.msv_Value2.get()) / b : 0.0;
      return (after - before) / tapDamage;
    }
    default:
      return kUnusedKindGain;
  }
}

void addBest(std::vector<Purchase>& options, Purchase candidate, std::int64_t reserve) {
  // With 500 gold and a reserve of 200, a price of 300 passes and 301 does not. If the reserve
  // exceeds the gold held, the limit is negative and even a free item is refused.
  if (candidate.price >= 0 && candidate.price <= GameData::getInstance()->getGold() - reserve) {
    options.push_back(candidate);
  }
}
}  // namespace

void SpenderBot::act(SceneGame& game) {
  if (!attend(game)) {
    buy(game);
  }
}

bool SpenderBot::attend(SceneGame& game) {
  const KesAdManager* ads = KesAdManager::getInstance();
  if (ads != nullptr && ads->isShow_Rewarded()) {
    return true;  // watching
  }
  // The first call that acts ends the look, so the order of the three is their priority.
  return answerPopup() || takeAdvertOffers(game) || finishResults(game);
}

bool SpenderBot::takeAdvertOffers(SceneGame& game) {
  for (const auto& offer : mlst_Offers) {
    if (offer->take(game)) {
      return true;
    }
  }
  return false;
}

bool SpenderBot::answerPopup() {
  PopupManager* popup = PopupManager::getInstance();
  if (popup == nullptr || !popup->isShow()) {
    return false;
  }
  if (popup->m_PopupType == POPUPTYPE::YESNO) {
    const bool advertOffer = popup->mstr_MessageYES == "powerUpDo" || popup->mstr_MessageYES == "cmd_Start";
    if (advertOffer && !mbln_Adverts) {
      popup->cmd_NO();
    } else if (advertOffer) {
      if (!AdvertOffer::advertOnScreen()) {  // else yes once the interstitial is gone
        popup->cmd_YES();
      }
    } else {
      popup->cmd_NO();
    }
  } else if (popup->mstr_MessageYES == "completeExit") {
    popup->cmd_Close();
  } else {
    popup->cmd_OK();
  }
  // This is also reached while a yes is held back for an interstitial, so nothing is bought behind
  // the open popup.
  return true;
}

bool SpenderBot::finishResults(SceneGame& game) {
  UIManager* ui = UIManager::getInstance();
  if (ui == nullptr) {
    return false;
  }
  GameData* data = GameData::getInstance();
  // Closing a panel can bring up an interstitial that pays gold back, so both values are read
  // before a panel is touched.
  const int shownBefore = game.get<PlayInterstitial>().shown();
  const std::int64_t goldBefore = data->getGold();
  bool acted = false;
  if (ui->isShow("UI_LevelUp")) {
    auto* panel = ui->getUI("UI_LevelUp")->getComponent<UI_Levelup>();
    panel->cmd_Skip();
    // The outcome is read after the skip and before the close.
    m_Totals.levelupsSucceeded += panel->isSuccess() ? 1 : 0;
    panel->cmd_Close();
    acted = true;
  } else if (ui->isShow("UI_LevelUpUpgrade")) {
    auto* panel = ui->getUI("UI_LevelUpUpgrade")->getComponent<UI_LevelUpUpgrade>();
    panel->cmd_Skip();
    m_Totals.upgradesSucceeded += panel->isSuccess() ? 1 : 0;
    panel->cmd_Close();
    acted = true;
  } else if (ui->isShow("UI_Upgrade")) {
    // buy leaves this menu open; it is hidden once neither result panel is showing.
    game.get<PlayUpgrades>().cmd_Upgrade_Hide();
    acted = true;
  }
  if (game.get<PlayInterstitial>().shown() > shownBefore) {
    ++m_Totals.interstitials;
    // Gold that came in during the close lowers the spending: 1000 before and 1300 after takes off
    // 300.
    m_Totals.goldSpent -= data->getGold() - goldBefore;
  }
  return acted;
}

void SpenderBot::buy(SceneGame& game) {
  if (!game.get<PlayLevelUp>().canSpend("UI_LevelUp") || game.get<PlayState>().isPause()) {
    return;
  }
  std::vector<Purchase> options;
  const KesAdManager* ads = KesAdManager::getInstance();
  // Without an advert manager this stays false, so chancy purchases are still considered.
  const bool chancyWaits = mbln_WaitsForRecovery && ads != nullptr && !ads->Ready_Rewarded();
  const auto consider = [&](Purchase p, double chance) {
    if (chance >= 1.0 || !chancyWaits) {
      addBest(options, p, mn_Reserve);
    }
  };
  WeaponManager* weapons = WeaponManager::getInstance();
  const WeaponItem* weapon = weapons->getCurrentWeapon();
  const WeaponItem* nextWeapon = weapons->getNextWeapon();
  if (weapon != nullptr && nextWeapon != nullptr && weapon->canLevelUp()) {
    const double gain = static_cast<double>(nextWeapon->msv_Attack.get() - weapon->msv_Attack.get()) /
                        static_cast<double>(weapon->msv_Attack.get());
    const double chance = PlayLevelUp::calcUpgradeBuff(weapon->msv_Percent.get()) / 100.0;
    // Attack 100 to 120 at a 50 percent chance and a price of 1000 gives 0.2 * 0.5 / 1000 = 0.0001
    // per gold.
    consider({-1, weapon->msv_Price.get(), gain * chance / static_cast<double>(weapon->msv_Price.get())}, chance);
  }
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  for (int i = 0; i < upgrades->getCount(); ++i) {
    UpgradeGroup* group = upgrades->getGroup(static_cast<UPGRADE>(i));
    const UpgradeItem* now = group != nullptr ? group->getCurrentItem() : nullptr;
    const UpgradeItem* next = group != nullptr ? group->getNextItem() : nullptr;
    // A price of zero or less is skipped because it divides the gain below.
    if (now == nullptr || next == nullptr || !now->canLevelUp() || now->msv_Price.get() <= 0) {
      continue;
    }
    const double chance = PlayLevelUp::calcUpgradeBuff(now->msv_Percent.get()) / 100.0;
    const double gain = upgradeGain(static_cast<UPGRADE>(i), *now, *next);
    consider({i, now->msv_Price.get(), gain * chance / static_cast<double>(now->msv_Price.get())}, chance);
  }
  const Purchase* best = nullptr;
  for (const Purchase& p : options) {
    // The strict comparison keeps the earlier candidate on a tie, so the weapon goes before the
    // upgrades and lower kinds before higher ones.
    if (best == nullptr || p.valuePerGold > best->valuePerGold) {
      best = &p;
    }
  }
  if (best == nullptr) {
    return;
  }
  // The price is booked at the press, whatever the result panel shows later.
  m_Totals.goldSpent += best->price;
  if (best->kind < 0) {
    ++m_Totals.levelupsTried;
    game.get<PlayLevelUp>().cmd_LevelUp();
  } else {
    ++m_Totals.upgradesTried;
    game.get<PlayUpgrades>().cmd_Upgrade_Show();
    game.get<PlayUpgrades>().upgradeButton(best->kind);
  }
}

namespace {
// The position is the UPGRADE value, so the order here has to follow the enum.
constexpr const char* kUpgradeNames[] = {"GOLDUP",          "DOUBLE",        "FEVERTIME",         "AUTOATTACK",
                                         "TIMEATTACK",      "GOLDEFFECTTIME", "FEVERUP",          "TIMEATTACKREWARD",
                                         "CRITICALPERCENT", "CRITICALPOWER",  "TIMEATTACKPERCENT", "SUBATTACK_0",
                                         "SUBATTACK_1"};
}  // namespace

std::string SpenderBot::upgradeName(int kind) {
  // A kind outside the table is named by its number, so 13 gives "13" and upgradeLevels still gets
  // a distinct key.
  return kind >= 0 && kind < static_cast<int>(std::size(kUpgradeNames)) ? kUpgradeNames[kind] : std::to_string(kind);
}

std::map<std::string, int> SpenderBot::upgradeLevels() {
  std::map<std::string, int> levels;
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  for (int i = 0; upgrades != nullptr && i < upgrades->getCount(); ++i) {
    levels[upgradeName(i)] = upgrades->getLevel(static_cast<UPGRADE>(i));
  }
  return levels;
}
