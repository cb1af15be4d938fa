#include "desktop/render/TextImages.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_ttf.h>
#include <spdlog/spdlog.h>

namespace {
// Integer division with a floor of 1: size 24 gives 1, size 28 gives 2. The font's outline and the
// offset of the letters both use it and must agree.
int outlineWidth(int pixelSize) { return std::max(1, pixelSize / 14); }

// The surface as straight RGBA bytes, rows top down.
TextImage toImage(SDL_Surface* surface) {
  TextImage image;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_ABGR8888, 0);
  if (rgba == nullptr) {
    return image;
  }
  image.width = rgba->w;
  image.height = rgba->h;
  image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
  for (int y = 0; y < rgba->h; ++y) {
    std::memcpy(image.rgba.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->w) * 4,
                static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * static_cast<std::size_t>(rgba->pitch),
                static_cast<std::size_t>(rgba->w) * 4);
  }
  SDL_FreeSurface(rgba);
  image.inkLeft = image.width;
  image.inkTop = image.height;
  for (int y = 0; y < image.height; ++y) {
    for (int x = 0; x < image.width; ++x) {
      if (image.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) + static_cast<std::size_t>(x)) * 4 + 3] > 0) {
        image.inkLeft = std::min(image.inkLeft, x);
        image.inkRight = std::max(image.inkRight, x + 1);
        image.inkTop = std::min(image.inkTop, y);
        image.inkBottom = std::max(image.inkBottom, y + 1);
      }
    }
  }
  image.inkLeft = std::min(image.inkLeft, image.inkRight);
  image.inkTop = std::min(image.inkTop, image.inkBottom);
  return image;
}

int ttfAlign(TextAlign align) {
  switch (align) {
    case TextAlign::Left: return TTF_WRAPPED_ALIGN_LEFT;
    case TextAlign::Right: return TTF_WRAPPED_ALIGN_RIGHT;
    default: return TTF_WRAPPED_ALIGN_CENTER;
  }
}
}  // namespace

TextImages::TextImages(std::filesystem::path fontFile) : m_FontFile(std::move(fontFile)) {
  if (TTF_Init() != 0) {
    spdlog::error("no text: {}", TTF_GetError());
    return;
  }
  // Kept apart from readiness: the library needs its TTF_Quit even if the font file then fails to
  // open.
  mbln_Inited = true;
  mbln_Ready = font(24, false) != nullptr;
}

TextImages::~TextImages() {
  // Fonts have to be closed while the library is still running, so this comes before TTF_Quit.
  for (auto& [key, f] : mlst_Fonts) {
    TTF_CloseFont(f);
  }
  if (mbln_Inited) {
    TTF_Quit();
  }
}

_TTF_Font* TextImages::font(int pixelSize, bool outline) {
  // The outline is a setting of the handle itself, so outlined and plain text of one size need
  // separate handles. Failed opens are not stored and are tried again on the next call.
  const auto key = std::make_pair(pixelSize, outline);
  const auto it = mlst_Fonts.find(key);
  if (it != mlst_Fonts.end()) {
    return it->second;
  }
  TTF_Font* f = TTF_OpenFont(m_FontFile.c_str(), pixelSize);
  if (f == nullptr) {
    spdlog::error("font {} cannot be read: {}", m_FontFile.string(), TTF_GetError());
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  if (outline) {
    TTF_SetFontOutline(f, outlineWidth(pixelSize));
  }
  mlst_Fonts.emplace(key, f);
  return f;
}

int TextImages::widestWord(const std::string& text, int pixelSize, bool outline) {
  TTF_Font* f = mbln_Ready ? font(std::clamp(pixelSize, 4, 256), outline) : nullptr;
  if (f == nullptr) {
    return 0;
  }
  int widest = 0;
  std::size_t start = 0;
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
    if (end > start) {
      int w = 0;
      int h = 0;
      if (TTF_SizeUTF8(f, text.substr(start, end - start).c_str(), &w, &h) == 0) {
        widest = std::max(widest, w);
      }
    }
    start = end + 1;
  }
  return widest;
}

TextImage TextImages::draw(const std::string& text, int pixelSize, int wrapWidth, TextAlign align, bool outline) {
  TextImage none;
  if (!mbln_Ready || text.empty()) {
    return none;
  }
  // Clamped before the font lookup, so sizes beyond the limits share the handles for 4 and 256.
  pixelSize = std::clamp(pixelSize, 4, 256);
  TTF_Font* fill = font(pixelSize, false);
  if (fill == nullptr) {
    return none;
  }
  const SDL_Color white{255, 255, 255, 255};
  const auto render = [&](TTF_Font* f, SDL_Color colour) {
    TTF_SetFontWrappedAlign(f, ttfAlign(align));
    return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), colour, static_cast<Uint32>(std::max(wrapWidth, 0)));
  };
  SDL_Surface* letters = render(fill, white);
  if (letters == nullptr) {
    return none;
  }
  if (!outline) {
    TextImage image = toImage(letters);
    SDL_FreeSurface(letters);
    return image;
  }
  TTF_Font* rim = font(pixelSize, true);
  SDL_Surface* border = rim != nullptr ? render(rim, SDL_Color{40, 24, 16, 230}) : nullptr;
  if (border == nullptr) {
    TextImage image = toImage(letters);
    SDL_FreeSurface(letters);
    return image;
  }
  // The outlined text is larger by the outline on every side: lay the letters over it.
  SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
  SDL_Rect at{outlineWidth(pixelSize), outlineWidth(pixelSize), letters->w, letters->h};
  SDL_BlitSurface(letters, nullptr, border, &at);
  TextImage image = toImage(border);
  SDL_FreeSurface(letters);
  SDL_FreeSurface(border);
  return image;
}
