/*
 * Builds the list of play-mode offers, which the caller owns, and tells whether a house advert is
 * up by looking for its player's open panel.
 */
#include "AdvertOffer.h"

#include "ModeOffers.h"
#include "desktop/HouseAdvertPlayer.h"
#include "platform/Scene.h"

std::vector<std::unique_ptr<AdvertOffer>> AdvertOffer::playModes() {
  std::vector<std::unique_ptr<AdvertOffer>> offers;
  offers.push_back(std::make_unique<GoldBonusOffer>());
  offers.push_back(std::make_unique<GoldUpOffer>());
  return offers;
}

bool AdvertOffer::advertOnScreen() {
  // A missing object, player or panel all count as no advert.
  const SceneObject* adverts = Scene::find("House Adverts");
  const HouseAdvertPlayer* player = adverts != nullptr ? adverts->getComponent<HouseAdvertPlayer>() : nullptr;
  return player != nullptr && player->panel() != nullptr;
}
