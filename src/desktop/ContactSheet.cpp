/*
 * Makes a white RGBA sheet, four bytes a pixel, and copies pictures onto it row by row, cut at its
 * right and bottom edges.
 */
#include "desktop/ContactSheet.h"

#include <algorithm>

namespace ContactSheet {
Picture blank(int width, int height) {
  Picture sheet;
  sheet.width = width;
  sheet.height = height;
  sheet.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 255);
  return sheet;
}

void paste(Picture& sheet, const Picture& part, int left, int top) {
  // Past this point sheet.width - left is at least 1, so the copy below has a positive width to
  // work with.
  if (left >= sheet.width) {
    return;
  }
  for (int y = 0; y < part.height && top + y < sheet.height; ++y) {
    const auto* from = &part.rgba[static_cast<std::size_t>(y) * static_cast<std::size_t>(part.width) * 4];
    auto* to = &sheet.rgba[(static_cast<std::size_t>(top + y) * static_cast<std::size_t>(sheet.width) +
                            static_cast<std::size_t>(left)) * 4];
    // A part 100 wide at left 250 on a sheet 300 wide copies 50 pixels, 200 bytes, per row.
    std::copy(from, from + static_cast<std::ptrdiff_t>(std::min(part.width, sheet.width - left)) * 4, to);
  }
}
}  // namespace ContactSheet
