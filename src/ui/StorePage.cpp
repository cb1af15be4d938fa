/*
 * Picks the store page for ratings. The build flag is tested first, since the platform alone
 * cannot tell two Android stores apart.
 */
#include "ui/StorePage.h"

#include "core/GameData.h"
#include "platform/Device.h"

StorePage currentStorePage() {
  if (GameData::getInstance()->flags().isOnestoreBuild()) {
    return StorePage::OneStore;
  }
  switch (Device::platform()) {
    case RuntimePlatform::IPhonePlayer: return StorePage::AppStore;
    case RuntimePlatform::Android: return StorePage::GooglePlay;
    default: return StorePage::None;
  }
}
