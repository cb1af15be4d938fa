#pragma once
#include <string>

// The overlays' labels are sized by their text: the largest font size, up to `largest`,
// at which `text` fits on one line `width` interface units wide in the game's font, so a
// long score or name gets smaller rather than wrapping onto a second line.
namespace TextFit {
int fontSize(const std::string& text, float width, int largest);
}  // namespace TextFit
