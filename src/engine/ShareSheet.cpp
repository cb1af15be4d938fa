/*
 * Passes a picture and its message to the one sheet installed for the process; with none installed
 * it logs a warning and returns an empty result.
 */
#include <spdlog/spdlog.h>

#include "platform/Share.h"

namespace Share {
namespace {
Sheet& installed() {
  static Sheet sheet;
  return sheet;
}
}  // namespace

SharedPicture sharePicture(const Picture& picture, const std::string& message) {
  if (!installed()) {
    spdlog::warn("no share sheet on this platform: a {}x{} picture was not shared", picture.width, picture.height);
    return {{}, true};
  }
  return installed()(picture, message);
}

void setSheet(Sheet sheet) { installed() = std::move(sheet); }
}  // namespace Share
