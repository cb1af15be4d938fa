#pragma once
#include "platform/Capture.h"

// Pictures laid side by side on one sheet for a reviewer.
namespace ContactSheet {
// A sheet of the size, all white.
Picture blank(int width, int height);
// Copies `part` onto `sheet` with its top left corner at (left, top), rows counted from
// the top; what falls outside the sheet is cut off.
void paste(Picture& sheet, const Picture& part, int left, int top);
}  // namespace ContactSheet
