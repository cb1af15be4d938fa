/*
 * Keeps the player's gold and counters in memory and decides when play triggers a save.
 * getInstance() makes the record on first use, one for each thread, and update() runs the autosave
 * clock and the buff countdowns each frame.
 */
#include "core/GameData.h"

#include <algorithm>
#include <limits>

#include "platform/Device.h"
#include "platform/Time.h"

thread_local GameData* GameData::pInstance = nullptr;

GameData* GameData::getInstance() {
  if (pInstance == nullptr) {
    pInstance = new GameData();
  }
  return pInstance;
}

// Deletes without calling save(). Pointers and references taken from the old record dangle
// afterwards, so fetch them again through getInstance().
void GameData::resetForNewGame() {
  delete pInstance;
  pInstance = nullptr;
}

// The same -1 that loading falls back to when the save has no LASTRUNTIME.
GameData::GameData() { msv_RewardTime.set(-1); }

void GameData::update() {
  const float dt = Time::deltaTime();
  mf_AutoSaveTimeRemain -= dt;
  // The clock restarts at a full 60 whatever the overshoot, so one very long frame causes one
  // save, not several.
  if (mf_AutoSaveTimeRemain < 0.0f) {
    mf_AutoSaveTimeRemain = 60.0f;
    save();
  }
  // Saving as the buff ends keeps a reload from bringing back the seconds still left in the last
  // timed save.
  if (m_Buffs.countDownGoldUp(dt)) {
    save();
  }
  if (m_Buffs.countDownSuccessUp(dt)) {
    save();
  }
}

std::int64_t GameData::getGold() const { return msv_Gold.get(); }
void GameData::setGold(std::int64_t nAmount) { msv_Gold.set(nAmount); }
namespace {
// Gold after adding `amount`: never below nothing, and held at the most a 64-bit count
// holds instead of wrapping round to a debt.
std::int64_t heldGold(std::int64_t gold, std::int64_t amount) {
  std::int64_t sum = 0;
  // Only two numbers of the same sign can overflow, so the sign of `amount` tells which end was
  // passed. Without overflow, 100 plus -150 gives -50, which becomes 0.
  if (__builtin_add_overflow(gold, amount, &sum)) {
    return amount > 0 ? std::numeric_limits<std::int64_t>::max() : 0;
  }
  return std::max<std::int64_t>(sum, 0);
}
}  // namespace

void GameData::addGold(std::int64_t nAmount) { msv_Gold.set(heldGold(msv_Gold.get(), nAmount)); }

int GameData::getADCount() const { return msv_ADCount.get(); }
void GameData::addADCount() { msv_ADCount.add(1); }
void GameData::setADCount(int value) { msv_ADCount.set(value); }

int GameData::getTouchCount() const { return msv_TouchCount.get(); }
void GameData::addTouchCount() {
  msv_TouchCount.add(1);
  if (msv_TouchCount.get() > kTouchCountMax) {
    msv_TouchCount.set(kTouchCountMax);
  }
}
void GameData::setTouchCount(int value) { msv_TouchCount.set(value); }

float GameData::getPlayTime() const { return msv_PlayTime.get(); }
void GameData::addPlayTime(float deltatime) { msv_PlayTime.add(deltatime); }
void GameData::setPlayTime(float value) { msv_PlayTime.set(value); }

int GameData::getObjectCount() const { return msv_ArtefactCount.get(); }
void GameData::addObjectCount() { msv_ArtefactCount.add(1); }
void GameData::setObjectCount(int value) { msv_ArtefactCount.set(value); }

std::int64_t GameData::getGoldTotal() const { return msv_GoldTotal.get(); }
void GameData::addGoldTotal(std::int64_t nAmount) { msv_GoldTotal.set(heldGold(msv_GoldTotal.get(), nAmount)); }
void GameData::setGoldTotal(std::int64_t value) { msv_GoldTotal.set(value); }

std::int64_t GameData::getBlockBreak() const { return msv_BlockCount.get(); }
void GameData::addBlockBreak() { msv_BlockCount.add(1); }
void GameData::setBlockBreak(std::int64_t value) { msv_BlockCount.set(value); }

void GameData::setRewardTime(std::int64_t time) { msv_RewardTime.set(time); }
std::int64_t GameData::getRewardTime() const { return msv_RewardTime.get(); }

void GameData::applyQuality() { Device::setTargetFrameRate(m_Settings.isHighQuality() ? 60 : 30); }
