#pragma once
#include <functional>
#include <string>
#include <vector>

#include "catalog/WorldItem.h"
#include "catalog/WorldOpening.h"
#include "catalog/WorldPack.h"
#include "core/SecureValue.h"
#include "platform/Singleton.h"

class DataLoader;

// The worlds and world packs, the player's progress in them, and the passive income
// of completed worlds.
class WorldManager : public SingletonBehaviour<WorldManager> {
 public:
  static constexpr const char* kTypeName = "WorldManager";

  std::vector<WorldItem> mlst_Worlds;
  std::vector<WorldPack> mlst_Packs;
  // The reward cells start at 0 with the manager, so a refresh made in the same frame
  // as the manager's first one is never wiped.
  SVFloat msv_ClearReward;
  SVFloat msv_ClearRewardSecond;
  SVFloat msv_ClearRewardTimer;
  SVFloat msv_ClearRewardPercent;
  // The running scene's gold-label refresh; it only runs while its owner lives, so a
  // scene change drops it unless the new scene registers its own.
  std::function<void()> mp_GoldRefreshDelegate;

  void awake() override;
  void update() override;

  void LoadData();
  void clear();
  int getCount() const;
  WorldItem* getItem(int nIndex);
  // The diorama template "Worlds/<name>", or none.
  static const SceneObject* getTemplate(const std::string& name);
  int getOpenWorldCount() const;
  int getClearCount() const;
  float getClearRewardPercent() const;
  void clearRewardRefresh();
  // What the player has to open worlds with.
  WorldPurse purse() const;
  // Opens world `nIndex` when the player can pay its price, taking the gold of a gold
  // world; says what is short otherwise. The caller saves the game.
  WorldOpenCheck openWorld(int nIndex);
  int getWorldPackCount() const;
  WorldPack* getWorldPackItem(int nIndex);

  void setGoldRefresh(SceneObject* owner, std::function<void()> refresh);
  void clearGoldRefresh();

  std::string makeSaveString() const;
  void setSaveString(const std::string& value);
  void checkWorldMap();

  // Reads a world or world-pack table into the lists; stops at a broken record.
  static void readWorlds(DataLoader& loader, std::vector<WorldItem>& worlds);
  static void readPacks(DataLoader& loader, std::vector<WorldPack>& packs);
  // Which tables this build, platform and language read.
  static std::string worldTableName();
  static std::string packTableName();

  // Passive gold for `realSeconds` of real time.
  void payClearReward(float realSeconds);
  void applyPackOpening();

 private:
  ObjectHandle mp_GoldRefreshOwner;
};
