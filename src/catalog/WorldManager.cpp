/*
 * Loads worlds and packs from the tables for this platform, store and language, opens worlds for
 * their price, pays the income of completed worlds on every update, and turns progress into save
 * text and back. mlst_Worlds is the shared state: loading fills it, applyPackOpening opens what a
 * pack or price kind grants, and a restored save writes over it, after which that opening is
 * applied again. Income runs on rates cached by clearRewardRefresh, so they must be refreshed when
 * collected objects change.
 */
#include "catalog/WorldManager.h"

#include <algorithm>

#include <spdlog/spdlog.h>

#include "catalog/ClearReward.h"
#include "core/DataLoader.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "core/ProgressText.h"
#include "core/SaveSections.h"
#include "core/TableReader.h"
#include "platform/Device.h"
#include "platform/Time.h"

STOVANEL_REGISTER_BEHAVIOUR(WorldManager)

namespace {
// The initialiser does the registering while statics are set up; the constant itself is never
// read.
[[maybe_unused]] const bool savedInDocument = SaveSections::addCatalogue<WorldManager>("WORLD");
}

void WorldManager::awake() {
  // An instance that cannot claim the singleton returns with its lists unfilled.
  if (!claimSingleton()) {
    return;
  }
  LoadData();
}

// Unscaled time keeps the income on real seconds whatever the game's time scale is.
void WorldManager::update() { payClearReward(Time::unscaledDeltaTime()); }

std::string WorldManager::worldTableName() {
  // The Amazon flag wins over the language, so a Korean Amazon build still reads
  // block_world_amazon.
  if (GameData::getInstance()->flags().isAmazonBuild()) {
    return "Datas/block_world_amazon";
  }
  return KesLocal::getLanguage() == "Korean" ? "Datas/block_world" : "Datas/block_worldglobal";
}

std::string WorldManager::packTableName() {
  const GameData* game = GameData::getInstance();
  // The platform is tested before the store flags, and the language matters only when none of them
  // matched.
  if (Device::platform() == RuntimePlatform::IPhonePlayer) {
    return "Datas/block_open_ios";
  }
  if (game->flags().isOnestoreBuild()) {
    return "Datas/block_open_onestore";
  }
  if (game->flags().isAmazonBuild()) {
    return "Datas/block_open_amazon";
  }
  return KesLocal::getLanguage() == "Korean" ? "Datas/block_open_aos" : "Datas/block_open_aos_global";
}

void WorldManager::LoadData() {
  // Drops the worlds together with the progress held in them, so a save has to be applied after
  // loading. Packs are not touched here and are emptied separately below.
  clear();
  DataLoader::readTable(worldTableName(), [this](DataLoader& loader) { readWorlds(loader, mlst_Worlds); });
  mlst_Packs.clear();
  DataLoader::readTable(packTableName(), [this](DataLoader& loader) { readPacks(loader, mlst_Packs); });
  // Runs last because it needs both tables: pack ranges are positions in mlst_Worlds.
  applyPackOpening();
}

void WorldManager::readWorlds(DataLoader& loader, std::vector<WorldItem>& worlds) {
  const bool iOS = Device::platform() == RuntimePlatform::IPhonePlayer;
  const int count = loader.getInt();
  for (int i = 0; i < count && loader.isGood(); ++i) {
    WorldItem world;
    world.mn_Index = loader.getInt();
    world.mstr_Name = loader.getString();
    world.mstr_WorldImage = loader.getString();
    world.mf_PlayObjectZoom = loader.getStringFloat();
    world.mn_GoodsMax = loader.getInt();
    world.mbln_Open = loader.getInt() == 1;
    world.mn_PriceType = static_cast<PRICE>(loader.getInt());
    world.mstr_PriceString = loader.getString();
    world.mn_PriceTypeIOS = static_cast<PRICE>(loader.getInt());
    world.mstr_PriceStringIOS = loader.getString();
    world.mf_BlockSizeMin = loader.getStringFloat();
    world.mf_BlockSizeMax = loader.getStringFloat();
    world.mn_ClearReward = loader.getStringLong();
    world.mf_ClearRewardSuccess = loader.getStringFloat();
    // A world cut off in the middle of its row is dropped; the complete ones before it stay.
    if (!loader.isGood()) {
      return;
    }
    // The Android price kind decides whether a price is read, on every platform.
    if (world.mn_PriceType == PRICE::GOLD || world.mn_PriceType == PRICE::TOC ||
        world.mn_PriceType == PRICE::AD) {
      // The price text follows the platform: on iOS the iOS column is parsed. A world of kind OPEN
      // skips this and keeps the default msv_Price.
      const auto price =
          TableNumbers::parseLong(iOS ? world.mstr_PriceStringIOS : world.mstr_PriceString);
      // An unreadable price ends the whole table, so this world and all after it are missing while
      // the earlier ones stay.
      if (!price) {
        spdlog::error("ERROR : broken data table: world {} has no price", world.mn_Index);
        return;
      }
      world.msv_Price.set(*price);
    }
    worlds.push_back(std::move(world));
  }
}

void WorldManager::readPacks(DataLoader& loader, std::vector<WorldPack>& packs) {
  const int count = loader.getInt();
  for (int i = 0; i < count && loader.isGood(); ++i) {
    WorldPack pack;
    pack.mn_Index = loader.getInt();
    pack.mstr_Name = loader.getString();
    pack.mn_WorldStart = loader.getInt();
    pack.mn_WorldEnd = loader.getInt();
    // Two text columns are read and thrown away, so that the next read starts at the next pack.
    loader.getString();
    loader.getString();
    if (!loader.isGood()) {
      return;
    }
    packs.push_back(std::move(pack));
  }
}

void WorldManager::applyPackOpening() {
  const int last = getCount() - 1;
  for (const WorldPack& pack : mlst_Packs) {
    // Both ends are inclusive and clamped to the worlds loaded: with 5 worlds, a pack from 3 to 9
    // opens 3 and 4. Worlds are only opened here, never closed.
    for (int i = std::max(0, pack.mn_WorldStart); i <= std::min(pack.mn_WorldEnd, last); ++i) {
      mlst_Worlds[static_cast<std::size_t>(i)].mbln_Open = true;
    }
  }
  for (WorldItem& world : mlst_Worlds) {
    if (world.getPriceType() == PRICE::OPEN) {
      world.mbln_Open = true;
    }
  }
}

void WorldManager::clear() { mlst_Worlds.clear(); }

int WorldManager::getCount() const { return static_cast<int>(mlst_Worlds.size()); }

WorldItem* WorldManager::getItem(int nIndex) {
  if (nIndex < 0 || nIndex >= getCount()) {
    return nullptr;
  }
  // Points into the vector, so the pointer is good only until the worlds are loaded again.
  return &mlst_Worlds[static_cast<std::size_t>(nIndex)];
}

const SceneObject* WorldManager::getTemplate(const std::string& name) {
  return Resources::load("Worlds/" + name);
}

int WorldManager::getOpenWorldCount() const {
  return static_cast<int>(std::count_if(mlst_Worlds.begin(), mlst_Worlds.end(),
                                        [](const WorldItem& w) { return w.mbln_Open; }));
}

int WorldManager::getClearCount() const {
  int count = 0;
  for (const WorldItem& world : mlst_Worlds) {
    // Objects recorded in a world that is not open do not count.
    if (world.mbln_Open) {
      count += static_cast<int>(world.mlst_Completes.size());
    }
  }
  return count;
}

float WorldManager::getClearRewardPercent() const { return msv_ClearRewardPercent.get(); }

void WorldManager::clearRewardRefresh() {
  const ClearReward::Income income = ClearReward::of(mlst_Worlds);
  // The income is given per minute and accrued per second: 90 a minute is stored as 1.5.
  msv_ClearRewardSecond.set(static_cast<float>(income.perMinute) / 60.0f);
  msv_ClearRewardPercent.set(income.successPercent);
}

void WorldManager::payClearReward(float realSeconds) {
  ClearReward::Accrual accrual{msv_ClearRewardTimer.get(), msv_ClearReward.get()};
  const std::int64_t gold = ClearReward::accrue(accrual, msv_ClearRewardSecond.get(), realSeconds);
  // Written back before the early return, so time and fractions of gold carry over on updates that
  // pay nothing.
  msv_ClearRewardTimer.set(accrual.timer);
  msv_ClearReward.set(accrual.accrued);
  if (gold == 0) {
    return;
  }
  GameData* game = GameData::getInstance();
  game->addGold(gold);
  game->addGoldTotal(gold);
  if (!mp_GoldRefreshDelegate) {
    return;
  }
  // The gold is already paid at this point; an owner handle that tests false only drops the
  // callback instead of running it.
  if (!mp_GoldRefreshOwner) {
    clearGoldRefresh();
    return;
  }
  mp_GoldRefreshDelegate();
}

WorldPurse WorldManager::purse() const {
  const GameData* game = GameData::getInstance();
  return {game->getGold(), game->getADCount(), WorldItem::mp_InstalledGameCount ? WorldItem::mp_InstalledGameCount() : 0};
}

WorldOpenCheck WorldManager::openWorld(int nIndex) {
  WorldItem* world = getItem(nIndex);
  if (world == nullptr) {
    return WorldOpenCheck::NotForSale;
  }
  const WorldOpening::Price price = WorldOpening::priceOf(*world);
  const WorldOpenCheck check = WorldOpening::check(price, purse());
  // Any other answer leaves the gold and the world untouched, and the caller learns the reason
  // from the returned check.
  if (check == WorldOpenCheck::Opens) {
    GameData::getInstance()->addGold(-WorldOpening::goldTaken(price));
    world->mbln_Open = true;
  }
  return check;
}

int WorldManager::getWorldPackCount() const { return static_cast<int>(mlst_Packs.size()); }

WorldPack* WorldManager::getWorldPackItem(int nIndex) {
  if (nIndex < 0 || nIndex >= getWorldPackCount()) {
    return nullptr;
  }
  return &mlst_Packs[static_cast<std::size_t>(nIndex)];
}

void WorldManager::setGoldRefresh(SceneObject* owner, std::function<void()> refresh) {
  mp_GoldRefreshOwner = ObjectHandle(owner);
  // Without an owner no callback is kept, even if one was passed, because payClearReward would
  // have nothing to test before running it.
  mp_GoldRefreshDelegate = owner != nullptr ? std::move(refresh) : nullptr;
}

void WorldManager::clearGoldRefresh() {
  mp_GoldRefreshOwner = ObjectHandle();
  mp_GoldRefreshDelegate = nullptr;
}

std::string WorldManager::makeSaveString() const {
  std::vector<ProgressText::WorldRecord> records;
  for (const WorldItem& world : mlst_Worlds) {
    // Records carry mn_Index, but setSaveString finds worlds by position, so a world's mn_Index
    // must equal its place in the table for its progress to come back to it.
    records.push_back({world.mn_Index, world.mbln_Open, world.mbln_SNSPosting, world.mlst_Completes});
  }
  return ProgressText::writeWorlds(records);
}

// A record of a world the catalogue does not hold is skipped; a text written before the
// photo posting was kept leaves it as it is.
void WorldManager::setSaveString(const std::string& value) {
  const auto records = ProgressText::readWorlds(value);
  // Unreadable text changes nothing: the progress in memory stays.
  if (!records) {
    return;
  }
  for (const ProgressText::WorldRecord& record : *records) {
    WorldItem* world = getItem(record.index);
    if (world == nullptr) {
      continue;
    }
    world->mbln_Open = record.open;
    if (record.photoPosted) {
      world->mbln_SNSPosting = *record.photoPosted;
    }
    // The saved list replaces the current one; the two are not merged.
    world->mlst_Completes = record.completes;
  }
  // A record may have closed a world that a pack or PRICE::OPEN grants, for example one saved
  // before its pack covered it, so the opening is applied again.
  applyPackOpening();
}
