/*
 * Maps platform names to the values a run reports and back, ignoring case on the way in.
 */
#include "desktop/DesktopPlatform.h"

#include <algorithm>
#include <cctype>

namespace DesktopPlatform {
std::optional<RuntimePlatform> parse(std::string name) {
  // tolower needs a value in the range of unsigned char; a plain char may be negative for letters
  // outside ASCII.
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::tolower(c); });
  if (name == "android") return RuntimePlatform::Android;
  if (name == "ios") return RuntimePlatform::IPhonePlayer;
  if (name == "editor" || name == "linux") return RuntimePlatform::LinuxEditor;
  if (name == "macos") return RuntimePlatform::OSXEditor;
  if (name == "windows") return RuntimePlatform::WindowsEditor;
  return std::nullopt;
}

// Not a full mirror of `parse`: "linux" is read as LinuxEditor but comes back as "editor".
std::string name(RuntimePlatform platform) {
  switch (platform) {
    case RuntimePlatform::Android:
      return "android";
    case RuntimePlatform::IPhonePlayer:
      return "ios";
    case RuntimePlatform::OSXEditor:
      return "macos";
    case RuntimePlatform::WindowsEditor:
      return "windows";
    case RuntimePlatform::LinuxEditor:
      break;
  }
  return "editor";
}
}  // namespace DesktopPlatform
