#pragma once
#include <optional>
#include <string>

#include "platform/Device.h"

// The platform identity a desktop run reports, chosen on its command line.
namespace DesktopPlatform {
// "android", "ios", "editor"/"linux", "macos", "windows"; none for anything else.
std::optional<RuntimePlatform> parse(std::string name);
// The name `parse` reads for it ("editor" for the Linux development platform).
std::string name(RuntimePlatform platform);
}  // namespace DesktopPlatform
