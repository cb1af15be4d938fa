#pragma once
#include <cstdint>
#include <string>

#include <glm/vec2.hpp>
#include <nlohmann/json.hpp>

#include "core/SecureValue.h"
#include "platform/AppLifecycle.h"

class WorldItem;

// The one record of the player's state for the whole run.
class GameData {
 public:
  static thread_local GameData* pInstance;
  static GameData* getInstance();

  bool mbln_BGM = true;
  bool mbln_Effect = true;
  bool mbln_HighQuality = true;
  SVLong msv_Gold;
  SVInt msv_ArtefactCount;
  SVInt msv_ADCount;
  SVFloat msv_PlayTime;
  SVInt msv_TouchCount;
  SVLong msv_BlockCount;
  SVLong msv_GoldTotal;
  SVLong msv_RewardTime;
  SVFloat msv_GoldUpPercent;
  SVFloat msv_GoldUpRemainTime;
  SVFloat msv_SuccessUpPercent;
  SVFloat msv_SuccessUpRemainTime;
  bool mbln_Evaluation = false;
  float mf_EvaluationTime = 3600.0f;
  bool mbln_BatterySaveMode = false;
  bool mbln_PushService = true;
  WorldItem* mp_WorkWorldItem = nullptr;
  std::string mstr_DefaultString;
  bool mbln_SocialLogin = false;
  glm::vec2 mvec_WorldMenuScrollView{0.0f, 0.0f};
  glm::vec2 mvec_WorldMenuOffset{0.0f, 0.0f};
  bool mbln_WorldZoom = false;
  bool mbln_WorldComplete = false;
  SVFloat msv_AutoAttackTime;
  bool mbln_Debug;
  bool mbln_BlockHPOne;
  bool mbln_WorldTest;
  bool mbln_TutorialEnable;
  bool mbln_AutoAttackForce;
  bool mbln_UpgradeDebug;
  bool mbln_isAmazonBuild;
  bool mbln_isOnestoreBuild;
  bool mbln_LanguageSorry = false;
  float mf_AutoSaveTimeRemain = 60.0f;

  GameData();

  // Once per frame from every scene controller: the 60-second save and the buffs.
  void update();

  std::int64_t getGold() const;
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

  // 60 frames per second in high quality, 30 otherwise.
  void applyQuality();

  // The save document (GameDataSave.cpp).
  void save();
  bool load();
  std::string save_string();
  void load_string(const std::string& data);
  void make_Default();
  void restore_Default();

  static std::string JsonGetString(const nlohmann::ordered_json& reader, const std::string& key);
  static int JsonGetInt(const nlohmann::ordered_json& reader, const std::string& key);
  static std::int64_t JsonGetLong(const nlohmann::ordered_json& reader, const std::string& key,
                                  std::int64_t nDefault);
  static std::uint64_t JsonGetULong(const nlohmann::ordered_json& reader, const std::string& key);
  static bool JsonGetBool(const nlohmann::ordered_json& reader, const std::string& key,
                          bool blnDefault);
  static float JsonGetFloat(const nlohmann::ordered_json& reader, const std::string& key,
                            float fDefault);

  static constexpr int kTouchCountMax = 99'999'999;

 private:
  // Saves before the app goes to the background or quits: the timed save may be up to
  // a minute old by then.
  AppLifecycle::Subscription m_Lifecycle{[this](AppLifecycle::Event event) {
    if (event != AppLifecycle::Event::DidComeToForeground) {
      save();
    }
  }};
};
