#pragma once
#include <filesystem>

#include "platform/Capture.h"

namespace PngFile {
// Writes the picture as a PNG; false (and one log line) when it cannot.
bool write(const std::filesystem::path& file, const Picture& picture);
}  // namespace PngFile
