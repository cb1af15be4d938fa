#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "catalog/Price.h"
#include "core/SecureValue.h"

class SceneObject;

// One world: a themed diorama of objects to collect, and the player's progress in it.
class WorldItem {
 public:
  int mn_Index = 0;
  std::string mstr_Name;
  std::string mstr_WorldImage;
  float mf_PlayObjectZoom = 1.0f;
  int mn_GoodsMax = 1;
  bool mbln_Open = false;
  int mn_Type = 0;
  PRICE mn_PriceType = PRICE::GOLD;
  std::string mstr_PriceString;
  SVLong msv_Price;
  PRICE mn_PriceTypeIOS = PRICE::GOLD;
  std::string mstr_PriceStringIOS;
  float mf_BlockSizeMin = 0.0f;
  float mf_BlockSizeMax = 0.0f;
  std::int64_t mn_ClearReward = 0;
  float mf_ClearRewardSuccess = 0.0f;
  bool mbln_SNSPosting = false;
  std::vector<int> mlst_Completes;

  // Recommended games whose install was rewarded; the cross-promotion service sets it.
  static std::function<int()> mp_InstalledGameCount;

  PRICE getPriceType() const;
  std::string getPriceString() const;
  std::string getName() const;
  float getCompletePercent() const;
  std::string getCompleteString() const;
  // A new copy of the world's diorama at the origin, or none without a template.
  SceneObject* getGameObject() const;
  // Shows only the collected objects of a diorama copy.
  void setGameObjectInfo(SceneObject* obj) const;
};
