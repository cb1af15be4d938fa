/*
 * Chooses the advert service by platform: the house service for Android and iPhone, the editor's
 * for every other value.
 */
#include "desktop/DesktopAdverts.h"

#include "desktop/EditorAdvertService.h"
#include "desktop/HouseAdvertService.h"

namespace DesktopAdverts {
std::unique_ptr<AdvertService> serviceFor(RuntimePlatform platform) {
  if (platform == RuntimePlatform::Android || platform == RuntimePlatform::IPhonePlayer) {
    return std::make_unique<HouseAdvertService>();
  }
  return std::make_unique<EditorAdvertService>();
}
}  // namespace DesktopAdverts
