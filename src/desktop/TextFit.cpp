#include "desktop/TextFit.h"

#include <algorithm>
#include <mutex>

#include <SDL_ttf.h>
#include <stovanel/BuildSettings.h>

namespace {
// Below this a phone's text is no longer read.
constexpr int kSmallest = 12;

// The line's width in units at `size` (the renderer draws a unit of font size as one unit
// of width), or a negative number when the font cannot be read.
int widthAt(const std::string& text, int size) {
  TTF_Font* font = TTF_OpenFont(BuildSettings::FontFile, size);
  if (font == nullptr) {
    return -1;
  }
  int width = 0;
  int height = 0;
  const int failed = TTF_SizeUTF8(font, text.c_str(), &width, &height);
  TTF_CloseFont(font);
  return failed != 0 ? -1 : width;
}
}  // namespace

namespace TextFit {
int fontSize(const std::string& text, float width, int largest) {
  // The text library's start and end are not safe on two threads at once, and the
  // simulator plays games, each with its adverts, on several.
  static std::mutex library;
  const std::scoped_lock hold(library);
  // Headless runs without the text library keep the largest size: nothing is drawn.
  if (text.empty() || TTF_Init() != 0) {
    return largest;
  }
  int size = largest;
  for (int wide = widthAt(text, size); wide > width && size > kSmallest; wide = widthAt(text, size)) {
    size = std::max(kSmallest, std::min(size - 1, static_cast<int>(static_cast<float>(size) * width / wide)));
  }
  TTF_Quit();
  return size;
}
}  // namespace TextFit
