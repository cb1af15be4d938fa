/*
 * Plays a whole game on top of a PlaySession, one frame at a time, and writes down how it went. A
 * frame may begin with a break; it then steps the session, gives the bot its turn, and settles the
 * ledger, the milestones and the stall watch in that order. In its turn the spender attends to the
 * screen first, then worlds are opened or changed, and buying comes last, with gold held back for
 * the next world. Advert events come in through a subscription and hold up both the bot's turn and
 * breaks while an advert is showing.
 */
#include "PlayerBot.h"

#include <algorithm>
#include <charconv>

#include "GoldRecoveryOffer.h"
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
constexpr double kFrameSeconds = 1.0 / 60.0;

bool completed(const WorldItem& world) { return world.getCompletePercent() >= 1.0f; }

// Nothing on screen waits for an answer: the moment a player would go to the world map.
bool idle() {
  // A manager that does not exist counts as showing nothing.
  const PopupManager* popup = PopupManager::getInstance();
  const UIManager* ui = UIManager::getInstance();
  return (popup == nullptr || !popup->isShow()) && (ui == nullptr || ui->showUICount() == 0);
}

const char* currencyOf(PRICE kind) {
  switch (kind) {
    case PRICE::AD:
      return "adverts";
    case PRICE::TOC:
      return "installs";
    // Gold and every kind not named above are written down as gold.
    default:
      return "gold";
  }
}
}  // namespace

// Splits at the first colon and wants the whole rest to be one number: "weapon:10" gives weapon
// level 10, while "weapon:10x" and "world:1:2" give none.
std::optional<PlayerBot::Until> PlayerBot::Until::parse(const std::string& text) {
  const auto colon = text.find(':');
  if (colon == std::string::npos) {
    return std::nullopt;
  }
  const std::string kind = text.substr(0, colon);
  const std::string number = text.substr(colon + 1);
  double value = 0.0;
  const auto [end, error] = std::from_chars(number.data(), number.data() + number.size(), value);
  // Written as a negated comparison so that "nan", which from_chars reads as a number, is refused
  // along with negative values.
  if (error != std::errc() || end != number.data() + number.size() || !(value >= 0.0)) {
    return std::nullopt;
  }
  if (kind == "world") {
    return Until{Kind::WorldCompleted, value};
  }
  if (kind == "weapon") {
    return Until{Kind::WeaponLevel, value};
  }
  // Zero hours is refused, but "world:0" is a valid goal, as worlds are numbered from 0.
  if (kind == "hours" && value > 0.0) {
    return Until{Kind::Hours, value};
  }
  return std::nullopt;
}

PlayerBot::PlayerBot(PlaySession& session, Options options) : m_Session(session), m_Options(options) {
  // The spender takes the player's offers in its turn: after the popups, before the
  // result panels are closed.
  std::vector<std::unique_ptr<AdvertOffer>> offers;
  if (options.adverts) {
    offers = AdvertOffer::playModes();
    auto recovery = std::make_unique<GoldRecoveryOffer>();
    // Taken before the move hands the offer to the spender; the pointer stays null without
    // adverts, which the later reads of it check for.
    mp_Recovery = recovery.get();
    offers.push_back(std::move(recovery));
  }
  m_Spender.setOffers(std::move(offers));
  m_Spender.setAdverts(options.adverts);
  m_Spender.setWaitsForRecovery(options.adverts);
  if (session.ok()) {
    // The callback holds this bot, so the destructor has to unsubscribe it; an id of 0 means there
    // was no subscription.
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
  // Only the milestones are dropped. The sample that record takes at frame 0 stays, as the game's
  // starting point.
  mlst_Timeline.clear();
}

PlayerBot::~PlayerBot() {
  if (mn_AdvertSubscription != 0) {
    Adverts::unsubscribe(mn_AdvertSubscription);
  }
}

void PlayerBot::frame() {
  // A session that has run its time goes on until the screen is idle, so a break never cuts off a
  // popup, a result panel or an advert.
  if (m_Options.sessionMinutes > 0.0 && mf_SessionSeconds >= m_Options.sessionMinutes * 60.0 && idle() &&
      !mbln_AdvertShown) {
    takeBreak();
  }
  // Comes after the break, whose income takeBreak puts in the ledger itself; the ledger would
  // otherwise start the frame from a gold total that is out of date.
  m_Totals.ledger.beforeFrame(m_Session.game());
  m_Session.frame();
  ++mn_Frames;
  mf_SessionSeconds += kFrameSeconds;
  m_Totals.elapsedSeconds += kFrameSeconds;
  if (mn_Frames % kFramesPerSecond == 0) {
    mlst_GoldTotals.push_back(GameData::getInstance()->getGoldTotal());
    // 61 totals taken a second apart span 60 seconds, the minute incomePerMinute measures.
    if (mlst_GoldTotals.size() > 61) {
      mlst_GoldTotals.pop_front();
    }
  }
  // Counted before the bot's turn, which may move to another world: this frame was played on the
  // old one.
  m_Totals.worldSeconds[m_Session.world()] += kFrameSeconds;
  act();
  const std::int64_t recovered = mp_Recovery != nullptr ? mp_Recovery->goldGained() : 0;
  // The game is asked for again because the bot's turn may have replaced the scene. The offer
  // keeps a running sum, so only its growth since the last frame is passed on.
  m_Totals.ledger.afterFrame(m_Session.game(), recovered - mn_Recovered, m_Session.simulatedSeconds());
  mn_Recovered = recovered;
  record();
  // The advert events say when one covers the screen; no need to look for it each frame.
  m_Stall.observe(m_Session.simulatedSeconds(), kFrameSeconds, GameData::getInstance()->getGoldTotal(),
                  mlst_Timeline.size(), mbln_AdvertShown);
}

void PlayerBot::takeBreak() {
  // The player puts the phone down with the game open on the world map; the completed
  // worlds pay for the break as the game pays them, and play starts again afterwards.
  WorldManager* worlds = WorldManager::getInstance();
  GameData* data = GameData::getInstance();
  // Done before the total is read, so that the worlds completed so far are counted when the break
  // is paid.
  worlds->clearRewardRefresh();
  const std::int64_t before = data->getGoldTotal();
  worlds->payClearReward(static_cast<float>(m_Options.breakMinutes * 60.0));
  m_Totals.ledger.addWorldIncome(data->getGoldTotal() - before);
  // Only elapsed time grows by the break; simulated seconds count frames alone. Ten minutes of
  // play and a 50-minute break make 3600 seconds elapsed but 600 simulated.
  m_Totals.elapsedSeconds += m_Options.breakMinutes * 60.0;
  ++m_Totals.sessions;
  mf_SessionSeconds = 0.0;
  // The break's pay would otherwise look like income from a minute of play and make the bot save
  // for worlds too early.
  mlst_GoldTotals.clear();
  m_Session.playWorld(m_Session.world());
  // The stall watch starts over from the total after the pay, with the session's play not yet
  // begun.
  m_Stall.restart(data->getGoldTotal(), mlst_Timeline.size());
}

void PlayerBot::act() {
  SceneGame* game = m_Session.game();
  if (game == nullptr || mbln_AdvertShown) {
    return;
  }
  // When the spender has dealt with something, the rest of the turn waits for the next frame.
  if (m_Spender.attend(*game)) {
    return;
  }
  if (idle()) {
    if (openWorlds()) {
      return;
    }
    chooseWorld();
    // chooseWorld may have loaded a new play scene, which leaves the earlier pointer stale.
    game = m_Session.game();
    if (game == nullptr) {
      return;
    }
  }
  // The reserve has to be set before buying, or upgrades could spend the gold meant for a world.
  saveForNextWorld();
  m_Spender.buy(*game);
}

// Tries the closed worlds in index order and opens at most one a frame; openWorld decides whether
// a world can be had, and any answer but Opens moves on to the next.
bool PlayerBot::openWorlds() {
  WorldManager* worlds = WorldManager::getInstance();
  for (int i = 0; i < worlds->getCount(); ++i) {
    WorldItem* world = worlds->getItem(i);
    if (world->mbln_Open) {
      continue;
    }
    // Read before the opening, so the purchase is written down at the price the world had while
    // closed.
    const WorldOpening::Price price = WorldOpening::priceOf(*world);
    if (worlds->openWorld(i) == WorldOpenCheck::Opens) {
      GameData::getInstance()->save();
      m_Totals.worldGold += WorldOpening::goldTaken(price);
      m_Totals.purchases.push_back(
          {i, m_Session.simulatedSeconds(), currencyOf(price.kind), price.amount, incomePerMinute()});
      return true;
    }
  }
  return false;
}

void PlayerBot::chooseWorld() {
  WorldManager* worlds = WorldManager::getInstance();
  const WorldItem* current = worlds->getItem(m_Session.world());
  if (current == nullptr || !current->mbln_Open || !completed(*current)) {
    return;  // a world is played until it is complete
  }
  // Takes the first open, unfinished world in list order. playWorld refreshes the completed
  // worlds' income itself, so this path needs no refresh of its own.
  for (const WorldItem& world : worlds->mlst_Worlds) {
    if (world.mbln_Open && !completed(world)) {
      ++m_Totals.worldSwitches;
      m_Session.playWorld(world.mn_Index);
      return;
    }
  }
  // Every open world done: the player looks in on the world map after the world-complete
  // message (which counts the new world's income) and goes on with the gold object.
  const auto done = std::count_if(worlds->mlst_Worlds.begin(), worlds->mlst_Worlds.end(), completed);
  // Refreshes only when the number of completed worlds has changed, as this point is reached on
  // every idle frame once all open worlds are done.
  if (done != mn_WorldsCompleted) {
    mn_WorldsCompleted = static_cast<int>(done);
    worlds->clearRewardRefresh();
  }
}

// The gain from the oldest to the newest total, scaled to a minute: 31 totals rising from 1000 to
// 4000 cover 30 seconds and give 6000 a minute. Fewer than two totals give 0.
std::int64_t PlayerBot::incomePerMinute() const {
  // Over the last minute of play, or what there is of it since the session began.
  if (mlst_GoldTotals.size() < 2) {
    return 0;
  }
  const auto seconds = static_cast<double>(mlst_GoldTotals.size() - 1);
  return static_cast<std::int64_t>(static_cast<double>(mlst_GoldTotals.back() - mlst_GoldTotals.front()) * 60.0 / seconds);
}

void PlayerBot::saveForNextWorld() {
  const auto perMinute = static_cast<double>(incomePerMinute());
  std::int64_t reserve = 0;
  for (const WorldItem& world : WorldManager::getInstance()->mlst_Worlds) {
    const WorldOpening::Price price = WorldOpening::priceOf(world);
    // At 2000 a minute the limit is 6000: a world costing 5000 is saved for, one costing 7000 is
    // not. The first that fits in list order wins, and with none the reserve falls back to 0.
    if (!world.mbln_Open && price.kind == PRICE::GOLD && static_cast<double>(price.amount) <= kSavingMinutes * perMinute) {
      reserve = price.amount;
      break;
    }
  }
  m_Spender.setReserve(reserve);
}

void PlayerBot::reach(const std::string& name) {
  const GameData* data = GameData::getInstance();
  mlst_Timeline.push_back({name, m_Session.simulatedSeconds(), data->getGold(), m_Totals.elapsedSeconds,
                           data->getGoldTotal(), incomePerMinute()});
}

// Compares the game with what was last written down, so a level that jumps by several within a
// frame makes one milestone, named after the level it ends on.
void PlayerBot::record() {
  WeaponManager* weapons = WeaponManager::getInstance();
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  WorldManager* worlds = WorldManager::getInstance();
  if (weapons == nullptr || upgrades == nullptr || worlds == nullptr) {
    return;
  }
  const GameData* data = GameData::getInstance();
  if (weapons->getLevel() != mn_WeaponLevel) {
    mn_WeaponLevel = weapons->getLevel();
    reach("weapon " + std::to_string(mn_WeaponLevel));
  }
  // New entries start at 0, so an upgrade still at level 0 makes no milestone.
  mlst_UpgradeLevels.resize(static_cast<std::size_t>(upgrades->getCount()), 0);
  for (int i = 0; i < upgrades->getCount(); ++i) {
    const int level = upgrades->getLevel(static_cast<UPGRADE>(i));
    if (level != mlst_UpgradeLevels[static_cast<std::size_t>(i)]) {
      mlst_UpgradeLevels[static_cast<std::size_t>(i)] = level;
      reach("upgrade " + SpenderBot::upgradeName(i) + " " + std::to_string(level));
    }
  }
  if (data->getObjectCount() != mn_Objects) {
    mn_Objects = data->getObjectCount();
    reach("objects " + std::to_string(mn_Objects));
  }
  mlst_Worlds.resize(worlds->mlst_Worlds.size());
  for (std::size_t i = 0; i < worlds->mlst_Worlds.size(); ++i) {
    const WorldItem& world = worlds->mlst_Worlds[i];
    const std::pair<bool, bool> now{world.mbln_Open, completed(world)};
    if (now.first && !mlst_Worlds[i].first) {
      reach("world " + std::to_string(i) + " opened");
    }
    if (now.second && !mlst_Worlds[i].second) {
      reach("world " + std::to_string(i) + " completed");
    }
    mlst_Worlds[i] = now;
  }
  // Once every 3600 frames, a minute of play. It follows the loop above because it counts the
  // worlds from the list just brought up to date.
  if (mn_Frames % (60 * kFramesPerSecond) == 0) {
    Sample sample{m_Session.simulatedSeconds(), m_Totals.elapsedSeconds, incomePerMinute(), data->getGold(),
                  data->getGoldTotal(), mn_WeaponLevel, 0, 0};
    for (const auto& [open, complete] : mlst_Worlds) {
      sample.worldsOpen += open ? 1 : 0;
      sample.worldsCompleted += complete ? 1 : 0;
    }
    mlst_Samples.push_back(sample);
  }
}

// A lost scene, a stall or the hour limit ends the game whatever its goal: "hours:200" with a
// limit of 100 stops at 100.
bool PlayerBot::done() const {
  if (!m_Session.ok() || m_Stall.stall()) {
    return true;
  }
  if (m_Session.simulatedSeconds() >= m_Options.maxHours * 3600.0) {
    return true;
  }
  const Until& until = m_Options.until;
  switch (until.kind) {
    case Until::Kind::WorldCompleted: {
      const WorldItem* world = WorldManager::getInstance()->getItem(static_cast<int>(until.value));
      // A world that does not exist ends the game at once, since it could never be completed.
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
  Totals t = m_Totals;
  // The spender and the recovery offer keep their own counts, which are merged into the copy only
  // when asked for.
  t.spending = m_Spender.totals();
  t.recoveryAdverts = mp_Recovery != nullptr ? mp_Recovery->watched() : 0;
  return t;
}
