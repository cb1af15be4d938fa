#pragma once
#include <filesystem>
#include <optional>

#include "platform/Capture.h"

// The desktop's share sheet: the picture goes into the player's pictures folder.
namespace DesktopShare {
// $XDG_PICTURES_DIR (or ~/Pictures) / Stovanel, unless set.
std::filesystem::path folder();
void setFolder(std::filesystem::path folder);
// Writes "stovanel-<date>-<time>[-n].png" there; the file, or none when it failed.
std::optional<std::filesystem::path> save(const Picture& picture);
// Makes this the game's share sheet.
void install();
}  // namespace DesktopShare
