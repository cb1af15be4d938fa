#pragma once
#include <memory>

#include "platform/Adverts.h"
#include "platform/Device.h"

namespace DesktopAdverts {
// House adverts when the desktop plays a phone; the development platform's instant
// service otherwise.
std::unique_ptr<AdvertService> serviceFor(RuntimePlatform platform);
}  // namespace DesktopAdverts
