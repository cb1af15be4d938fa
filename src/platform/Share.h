#pragma once
#include <string>

#include "platform/Capture.h"

namespace Share {
// Hands a picture with a message to the platform's share sheet. The desktop writes
// it as a PNG into the player's pictures folder and logs where.
void sharePicture(const Picture& picture, const std::string& message);
}  // namespace Share
