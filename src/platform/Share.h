#pragma once
#include <filesystem>
#include <functional>
#include <string>

#include "platform/Capture.h"

// Where a shared picture went, for telling the player.
struct SharedPicture {
  // The file the picture was written to, or with `failed` the folder it could not be
  // written into; empty where the platform's own share sheet took it, which shows itself.
  std::filesystem::path place;
  bool failed = false;
};

namespace Share {
// Hands a picture with a message to the platform's share sheet. The desktop writes
// it as a PNG into the player's pictures folder.
SharedPicture sharePicture(const Picture& picture, const std::string& message);

// The platform's share sheet, installed by the host at start; without one a shared
// picture is dropped with a warning.
using Sheet = std::function<SharedPicture(const Picture& picture, const std::string& message)>;
void setSheet(Sheet sheet);
}  // namespace Share
