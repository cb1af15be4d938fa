#pragma once
#include <functional>
#include <string>

#include "platform/Capture.h"

namespace Share {
// Hands a picture with a message to the platform's share sheet. The desktop writes
// it as a PNG into the player's pictures folder and logs where.
void sharePicture(const Picture& picture, const std::string& message);

// The platform's share sheet, installed by the host at start; without one a shared
// picture is dropped with a warning.
using Sheet = std::function<void(const Picture& picture, const std::string& message)>;
void setSheet(Sheet sheet);
}  // namespace Share
