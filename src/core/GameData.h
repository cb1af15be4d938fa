#pragma once
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "core/BuildFlags.h"
#include "core/GameBuffs.h"
#include "core/GameSettings.h"
#include "core/PlayerHistory.h"
#include "core/SecureValue.h"
#include "core/WorldMapState.h"
#include "platform/AppLifecycle.h"

// The one record of the player's state for the whole run: gold and the lifetime counters
// here, the settings, buffs, one-time marks, world map state and build flags each in a
// class of its own; all but the flags and this run's state goes into the save document.
class GameData {
 public:
  static GameData* getInstance();
  // Forgets the record, as a new run of the game starts: the next getInstance() makes a
  // fresh one with the defaults. For the tools and tests that play several runs.
  static void resetForNewGame();

  GameData();

  // Once per frame from every scene controller: the 60-second save and the buffs.
  void update();

  std::int64_t getGold() const;
  // Stores the value as given, without the limits of addGold.
  void setGold(std::int64_t nAmount);
  void addGold(std::int64_t nAmount);

  int getADCount() const;
  void addADCount();
  void setADCount(int value);
  int getTouchCount() const;
  void addTouchCount();
  void setTouchCount(int value);
  float getPlayTime() const;
  void addPlayTime(float deltatime);
  void setPlayTime(float value);
  int getObjectCount() const;
  void addObjectCount();
  void setObjectCount(int value);
  std::int64_t getGoldTotal() const;
  void addGoldTotal(std::int64_t nAmount);
  void setGoldTotal(std::int64_t value);
  std::int64_t getBlockBreak() const;
  void addBlockBreak();
  void setBlockBreak(std::int64_t value);

  void setRewardTime(std::int64_t time);
  std::int64_t getRewardTime() const;

  GameSettings& settings() { return m_Settings; }
  const GameSettings& settings() const { return m_Settings; }
  GameBuffs& buffs() { return m_Buffs; }
  const GameBuffs& buffs() const { return m_Buffs; }
  PlayerHistory& history() { return m_History; }
  const PlayerHistory& history() const { return m_History; }
  WorldMapState& worldMap() { return m_WorldMap; }
  const WorldMapState& worldMap() const { return m_WorldMap; }
  BuildFlags& flags() { return m_Flags; }
  const BuildFlags& flags() const { return m_Flags; }

  // Seconds until the next automatic save.
  float getAutoSaveTimeRemain() const { return mf_AutoSaveTimeRemain; }

  // 60 frames per second in high quality, 30 otherwise.
  void applyQuality();

  // The save document (GameDataSave.cpp).
  void save();
  bool load();
  std::string save_string();
  void load_string(const std::string& data);
  void make_Default();
  void restore_Default();
  // The save text of the untouched default state, taken at start.
  const std::string& getDefaultString() const { return mstr_DefaultString; }

  static std::string JsonGetString(const nlohmann::ordered_json& reader, const std::string& key);
  static int JsonGetInt(const nlohmann::ordered_json& reader, const std::string& key);
  static std::int64_t JsonGetLong(const nlohmann::ordered_json& reader, const std::string& key,
                                  std::int64_t nDefault);
  static std::uint64_t JsonGetULong(const nlohmann::ordered_json& reader, const std::string& key);
  static bool JsonGetBool(const nlohmann::ordered_json& reader, const std::string& key,
                          bool blnDefault);
  static float JsonGetFloat(const nlohmann::ordered_json& reader, const std::string& key,
                            float fDefault);

  // Far below the int limit, so the step past it in addTouchCount cannot overflow.
  static constexpr int kTouchCountMax = 99'999'999;

 private:
  static thread_local GameData* pInstance;

  // Gold and the lifetime counters, saved with the game.
  SVLong msv_Gold;
  SVInt msv_ArtefactCount;
  SVInt msv_ADCount;
  SVFloat msv_PlayTime;
  SVInt msv_TouchCount;
  SVLong msv_BlockCount;
  SVLong msv_GoldTotal;
  SVLong msv_RewardTime;

  GameSettings m_Settings;
  GameBuffs m_Buffs;
  PlayerHistory m_History;
  WorldMapState m_WorldMap;
  BuildFlags m_Flags;

  std::string mstr_DefaultString;
  // Starts full, so the first timed save comes a minute into play.
  float mf_AutoSaveTimeRemain = 60.0f;

  // Saves before the app goes to the background or quits: the timed save may be up to
  // a minute old by then.
  AppLifecycle::Subscription m_Lifecycle{[this](AppLifecycle::Event event) {
    if (event != AppLifecycle::Event::DidComeToForeground) {
      save();
    }
  }};
};
