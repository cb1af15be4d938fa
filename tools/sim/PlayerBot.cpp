/*
 * Plays a whole game through a PlaySession and keeps a record of its progress. Each frame steps
 * the session, lets the bot act, then records milestones and samples. Acting has a fixed priority:
 * advert offers first, then opening or changing worlds when nothing is on screen, and last the
 * spending, which m_Spender does within a gold reserve set here. The caller is expected to check
 * done() between frames.
 */
#include "PlayerBot.h"

#include <algorithm>
#include <charconv>

#include "PlaySession.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "catalog/WorldOpening.h"
#include "core/GameData.h"
#include "platform/Adverts.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

namespace {
constexpr long kFramesPerSecond = 60;

int leftToCollect(const WorldItem& world) {
  return world.mn_GoodsMax - static_cast<int>(world.mlst_Completes.size());
}

bool completed(const WorldItem& world) { return world.getCompletePercent() >= 1.0f; }

// Nothing on screen waits for an answer: the moment a player would go to the world map.
bool idle() {
  // A manager that does not exist counts as showing nothing.
  const PopupManager* popup = PopupManager::getInstance();
  const UIManager* ui = UIManager::getInstance();
  return (popup == nullptr || !popup->isShow()) && (ui == nullptr || ui->showUICount() == 0);
}
}  // namespace

// Reads a kind and a number joined by a colon: "weapon:12" stops at weapon level 12. Anything else
// gives no value.
std::optional<PlayerBot::Until> PlayerBot::Until::parse(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) {
    return std::nullopt;
  }
  const std::string kind = text.substr(0, colon);
  const std::string number = text.substr(colon + 1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // The number must use up the whole rest, so "hours:2x" is refused. The negated comparison turns
  // away NaN along with negatives.
  if (error != std::errc() || end != number.data() + number.size() || !(value >= 0.0)) {
    return std::nullopt;
  }
  if (kind == "world") {
    return Until{Kind::WorldCompleted, value};
  }
  if (kind == "weapon") {
    return Until{Kind::WeaponLevel, value};
  }
  // Zero is refused for hours only; 0 is a valid world index.
  if (kind == "hours" && value > 0.0) {
    return Until{Kind::Hours, value};
  }
  return std::nullopt;
}

PlayerBot::PlayerBot(PlaySession& session, Options options) : m_Session(session), m_Options(options) {
  // The player takes every offer itself, or none; the spending it leaves to the spender.
  m_Spender.setOffers({});
  if (options.adverts) {
    mlst_Offers = AdvertOffer::all();
  }
  if (session.ok()) {
    // The callback captures this object, so the destructor has to unsubscribe before it is gone.
    mn_AdvertSubscription = Adverts::subscribe([this](const AdvertEvent& event) {
      switch (event.kind) {
        case AdvertEventKind::InterstitialOpened:
        case AdvertEventKind::RewardedStarted:
          mbln_AdvertShown = true;
          break;
        case AdvertEventKind::InterstitialClosed:
        case AdvertEventKind::RewardedClosed:
          mbln_AdvertShown = false;
          break;
        default:
          break;
      }
    });
  }
  // What the save already holds is where this game starts, not a milestone of it.
  record();
  // Only the timeline is emptied. The names stay in mlst_Reached, so they are not reported later
  // as new.
  mlst_Timeline.clear();
}

PlayerBot::~PlayerBot() {
  if (mn_AdvertSubscription != 0) {
    Adverts::unsubscribe(mn_AdvertSubscription);
  }
}

void PlayerBot::frame() {
  m_Session.frame();
  ++mn_Frames;
  act();
  record();
}

void PlayerBot::act() {
  SceneGame* game = m_Session.game();
  // Offers are not asked during an advert either; one that waits for its reward settles it after
  // the close.
  if (game == nullptr || mbln_AdvertShown) {
    return;
  }
  for (const auto& offer : mlst_Offers) {
    if (offer->take(*game)) {
      return;
    }
  }
  if (idle()) {
    // At most one world is opened per frame, and the choice of world waits for a later one.
    if (openWorlds()) {
      return;
    }
    chooseWorld();
    // Changing worlds loads a new play scene, so the earlier pointer must not be used any more; it
    // is null if loading failed.
    game = m_Session.game();
    if (game == nullptr) {
      return;
    }
  }
  // Comes before the spending so that the spender works with this frame's reserve.
  saveForNextWorld();
  m_Spender.act(*game);
}

bool PlayerBot::openWorlds() {
  WorldManager* worlds = WorldManager::getInstance();
  for (int i = 0; i < worlds->getCount(); ++i) {
    // Opening is tried only on closed worlds, in index order.
    if (!worlds->getItem(i)->mbln_Open && worlds->openWorld(i) == WorldOpenCheck::Opens) {
      GameData::getInstance()->save();
      reach("world " + std::to_string(i) + " opened");
      return true;
    }
  }
  return false;
}

void PlayerBot::chooseWorld() {
  WorldManager* worlds = WorldManager::getInstance();
  const WorldItem* current = worlds->getItem(m_Session.world());
  int best = m_Session.world();
  // The -1 lets any open world win, even one with nothing left, when the current one is missing or
  // closed.
  int bestLeft = current != nullptr && current->mbln_Open ? leftToCollect(*current) : -1;
  for (const WorldItem& world : worlds->mlst_Worlds) {
    // Strictly more is needed, so a tie keeps the current world: with 12 left here, a world with
    // 12 is passed over and one with 30 is chosen.
    if (world.mbln_Open && leftToCollect(world) > bestLeft) {
      best = world.mn_Index;
      bestLeft = leftToCollect(world);
    }
  }
  if (best != m_Session.world()) {
    ++mn_WorldSwitches;
    m_Session.playWorld(best);
    return;
  }
  // Every world done: the player looks in on the world map after the world-complete
  // message (which counts the new world's income) and goes on with the gold object.
  const auto done = std::count_if(worlds->mlst_Worlds.begin(), worlds->mlst_Worlds.end(), completed);
  // The refresh runs only when the count has changed, not on every idle frame.
  if (done != mn_WorldsCompleted) {
    mn_WorldsCompleted = static_cast<int>(done);
    worlds->cmd_ClearReward_Refresh();
  }
}

void PlayerBot::saveForNextWorld() {
  if (mn_Frames % kFramesPerSecond == 0) {
    mlst_GoldTotals.push_back(GameData::getInstance()->getGoldTotal());
    // One total is kept per second, and 61 of them span 60 seconds.
    if (mlst_GoldTotals.size() > 61) {
      mlst_GoldTotals.pop_front();
    }
  }
  // Newest minus oldest total. Until the list is full it covers less time, so 31 entries give the
  // income of 30 seconds and the estimate stays low.
  const std::int64_t perMinute = mlst_GoldTotals.size() > 1 ? mlst_GoldTotals.back() - mlst_GoldTotals.front() : 0;
  std::int64_t reserve = 0;
  for (const WorldItem& world : WorldManager::getInstance()->mlst_Worlds) {
    const WorldOpening::Price price = WorldOpening::priceOf(world);
    if (!world.mbln_Open && price.kind == PRICE::GOLD &&
        static_cast<double>(price.amount) <= kSavingMinutes * static_cast<double>(perMinute)) {
      // The first affordable world in list order sets the reserve, not the cheapest.
      reserve = price.amount;
      break;
    }
  }
  // Set on every call, so a reserve of 0 releases the gold once no world qualifies.
  m_Spender.setReserve(reserve);
}

void PlayerBot::reach(const std::string& name) {
  // The insert succeeds only for a new name, which lets record() report the same state every frame
  // and still log it once.
  if (mlst_Reached.insert(name).second) {
    mlst_Timeline.push_back({name, m_Session.simulatedSeconds(), GameData::getInstance()->getGold()});
  }
}

void PlayerBot::record() {
  WeaponManager* weapons = WeaponManager::getInstance();
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  WorldManager* worlds = WorldManager::getInstance();
  if (weapons == nullptr || upgrades == nullptr || worlds == nullptr) {
    return;
  }
  reach("weapon " + std::to_string(weapons->getLevel()));
  for (const auto& [kind, level] : SpenderBot::upgradeLevels()) {
    if (level > 0) {
      reach("upgrade " + kind + " " + std::to_string(level));
    }
  }
  // The two zeros are the open and completed world counts, raised in the loop below.
  Sample sample{m_Session.simulatedSeconds(), GameData::getInstance()->getGold(),
                GameData::getInstance()->getGoldTotal(), weapons->getLevel(), 0, 0};
  for (const WorldItem& world : worlds->mlst_Worlds) {
    if (world.mbln_Open) {
      reach("world " + std::to_string(world.mn_Index) + " opened");
      ++sample.worldsOpen;
    }
    if (completed(world)) {
      reach("world " + std::to_string(world.mn_Index) + " completed");
      ++sample.worldsCompleted;
    }
  }
  // Every 3600 frames, one simulated minute.
  if (mn_Frames % (60 * kFramesPerSecond) == 0) {
    mlst_Samples.push_back(sample);
  }
}

bool PlayerBot::done() const {
  if (!m_Session.ok()) {
    return true;
  }
  // This limit applies whichever goal was chosen, so an unreachable goal still ends.
  if (m_Session.simulatedSeconds() >= m_Options.maxHours * 3600.0) {
    return true;
  }
  const Until& until = m_Options.until;
  switch (until.kind) {
    case Until::Kind::WorldCompleted: {
      // The fraction is dropped, so 2.7 means world 2. A world that is not found ends the run at
      // once.
      const WorldItem* world = WorldManager::getInstance()->getItem(static_cast<int>(until.value));
      return world == nullptr || completed(*world);
    }
    case Until::Kind::WeaponLevel:
      return WeaponManager::getInstance()->getLevel() >= static_cast<int>(until.value);
    case Until::Kind::Hours:
      return m_Session.simulatedSeconds() >= until.value * 3600.0;
  }
  return true;
}

PlayerBot::Totals PlayerBot::totals() const {
  Totals t;
  t.spending = m_Spender.totals();
  // Each offer keeps its own counts; without adverts the list is empty and both sums stay zero.
  for (const auto& offer : mlst_Offers) {
    t.advertsWatched += offer->watched();
    t.advertGold += offer->goldGained();
  }
  t.worldSwitches = mn_WorldSwitches;
  return t;
}
