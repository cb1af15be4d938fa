/*
 * Answers advert requests by posting their events straight away; an interstitial has to be loaded
 * after initialise and is used up by being shown.
 */
#include "desktop/EditorAdvertService.h"

void EditorAdvertService::loadInterstitial() {
  if (mbln_Initialised && !mbln_InterstitialReady) {
    mbln_InterstitialReady = true;
    Adverts::post(AdvertEventKind::InterstitialLoaded);
  }
}

// Nothing is shown: the interstitial opens and closes in one delivery.
void EditorAdvertService::showInterstitial() {
  if (mbln_InterstitialReady) {
    mbln_InterstitialReady = false;
    Adverts::post(AdvertEventKind::InterstitialOpened);
    Adverts::post(AdvertEventKind::InterstitialClosed);
  }
}

void EditorAdvertService::loadRewarded() {
  // No ready flag is kept for rewarded videos, so each load posts again.
  if (mbln_Initialised) {
    Adverts::post(AdvertEventKind::RewardedLoaded);
  }
}
