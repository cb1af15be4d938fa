#include "AdvertOffer.h"

#include "GoldRecoveryOffer.h"

std::vector<std::unique_ptr<AdvertOffer>> AdvertOffer::all() {
  std::vector<std::unique_ptr<AdvertOffer>> offers;
  offers.push_back(std::make_unique<GoldRecoveryOffer>());
  return offers;
}
