/*
 * Saves shared pictures as PNG files named after the local time. Once `install` has registered the
 * sheet, each share runs through `save`, which asks `folder` where to write and picks a name not
 * yet taken. A folder set by `setFolder` is kept for the whole run and wins over the environment.
 */
#include "desktop/DesktopShare.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "desktop/PngFile.h"
#include "platform/Share.h"

namespace {
// A static inside a function is made on first use, so it is ready however early it is asked for.
std::optional<std::filesystem::path>& chosenFolder() {
  static std::optional<std::filesystem::path> folder;
  return folder;
}
}  // namespace

namespace DesktopShare {
std::filesystem::path folder() {
  if (chosenFolder()) {
    return *chosenFolder();
  }
  // A variable that is set but empty counts as unset. Without HOME as well, the pictures go under
  // the working directory.
  if (const char* pictures = std::getenv("XDG_PICTURES_DIR"); pictures != nullptr && *pictures != '\0') {
    return std::filesystem::path(pictures) / "Stovanel";
  }
  const char* home = std::getenv("HOME");
  return std::filesystem::path(home != nullptr ? home : ".") / "Pictures" / "Stovanel";
}

void setFolder(std::filesystem::path value) { chosenFolder() = std::move(value); }

std::optional<std::filesystem::path> save(const Picture& picture) {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  const std::filesystem::path dir = folder();
  // Never overwrite an earlier photo taken in the same second.
  std::filesystem::path file = dir / fmt::format("stovanel-{}.png", stamp);
  // Counting starts at 2: the second picture of a second ends in "-2.png", the third in "-3.png".
  for (int n = 2; std::filesystem::exists(file); ++n) {
    file = dir / fmt::format("stovanel-{}-{}.png", stamp, n);
  }
  if (!PngFile::write(file, picture)) {
    return std::nullopt;
  }
  return file;
}
}  // namespace DesktopShare

namespace DesktopShare {
void install() {
  // A failed save answers with the folder and true, a good one with the file and false. The
  // message goes only into the log, not into the picture.
  Share::setSheet([](const Picture& picture, const std::string& message) -> SharedPicture {
    const auto file = save(picture);
    if (!file) {
      return {folder(), true};
    }
    spdlog::info("Shared picture saved to {}{}", file->string(), message.empty() ? "" : " (" + message + ")");
    return {*file, false};
  });
}
}  // namespace DesktopShare
