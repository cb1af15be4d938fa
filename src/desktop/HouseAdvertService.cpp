/*
 * Forwards the game's advert calls to one HouseAdvertPlayer, made on the first call that needs it
 * after initialise(). Before that the calls do nothing. The player is held through a handle, and
 * when the handle yields no object the next call makes another.
 */
#include "desktop/HouseAdvertService.h"

#include "desktop/HouseAdvertPlayer.h"

HouseAdvertPlayer* HouseAdvertService::player() {
  if (!mbln_Initialised) {
    return nullptr;
  }
  if (SceneObject* object = mp_Player.get()) {
    return object->getComponent<HouseAdvertPlayer>();
  }
  SceneObject* object = Scene::create("House Adverts");
  Scene::dontDestroyOnLoad(object);
  mp_Player = object->handle();
  auto* made = object->addComponent<HouseAdvertPlayer>();
  if (mn_RewardedSeconds > 0) {
    made->setRewardedSeconds(mn_RewardedSeconds);
  }
  return made;
}

void HouseAdvertService::loadInterstitial() {
  if (HouseAdvertPlayer* p = player()) {
    p->loadInterstitial();
  }
}

bool HouseAdvertService::interstitialReady() const {
  // Reads the handle instead of calling player(), so asking creates nothing; the answer is false
  // until a load or show has made the player.
  const SceneObject* object = mp_Player.get();
  const HouseAdvertPlayer* p = object != nullptr ? object->getComponent<HouseAdvertPlayer>() : nullptr;
  return p != nullptr && p->interstitialReady();
}

void HouseAdvertService::showInterstitial() {
  if (HouseAdvertPlayer* p = player()) {
    p->showInterstitial();
  }
}

void HouseAdvertService::loadRewarded() {
  if (HouseAdvertPlayer* p = player()) {
    p->loadRewarded();
  }
}

void HouseAdvertService::showRewarded() {
  if (HouseAdvertPlayer* p = player()) {
    p->showRewarded();
  }
}
