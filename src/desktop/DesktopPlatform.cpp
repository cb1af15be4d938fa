/*
 * Turns a platform name into a RuntimePlatform whatever its case, so "iOS" and "IOS" choose the
 * same one.
 */
#include "desktop/DesktopPlatform.h"

#include <algorithm>
#include <cctype>

namespace DesktopPlatform {
std::optional<RuntimePlatform> parse(std::string name) {
  // std::tolower is undefined for negative values, so each char is taken as unsigned.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "android") return RuntimePlatform::Android;
  if (name == "ios") return RuntimePlatform::IPhonePlayer;
  if (name == "editor" || name == "linux") return RuntimePlatform::LinuxEditor;
  if (name == "macos") return RuntimePlatform::OSXEditor;
  if (name == "windows") return RuntimePlatform::WindowsEditor;
  return std::nullopt;
}
}  // namespace DesktopPlatform
