#include "desktop/render/Atlas.h"

#include <algorithm>
#include <cstring>

#include <spdlog/spdlog.h>

namespace {
constexpr int kGap = 2;  // keeps neighbours from bleeding in when filtered
}

Atlas::Atlas() {
  glGenTextures(1, &mn_Texture);
  glBindTexture(GL_TEXTURE_2D, mn_Texture);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, kSize, kSize, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  reset();
  mn_Resets = 0;
}

Atlas::~Atlas() { glDeleteTextures(1, &mn_Texture); }

void Atlas::reset() {
  mlst_Regions.clear();
  mn_ShelfX = mn_ShelfY = mn_ShelfHeight = 0;
  ++mn_Resets;
  const std::vector<std::uint8_t> white(4 * 4 * 4, 255);
  const glm::vec4* region = place("\x01white", 4, 4, white.data());
  // The middle of the white block, clear of filtering at its edges.
  const float texel = 1.0f / static_cast<float>(kSize);
  m_White = glm::vec4(region->x + texel, region->y + texel, region->z - texel, region->w - texel);
}

const glm::vec4* Atlas::find(const std::string& key) {
  const auto it = mlst_Regions.find(key);
  return it != mlst_Regions.end() ? &it->second : nullptr;
}

const glm::vec4* Atlas::place(const std::string& key, int width, int height, const std::uint8_t* rgba) {
  // Each image goes in with its edge pixels repeated once around it, so filtering at
  // its border blends with itself and not with its neighbour or the empty gap.
  const int w = width + 2;
  const int h = height + 2;
  if (width <= 0 || height <= 0 || w + kGap > kSize || h + kGap > kSize) {
    return nullptr;
  }
  if (mn_ShelfX + w + kGap > kSize) {
    mn_ShelfY += mn_ShelfHeight;
    mn_ShelfX = 0;
    mn_ShelfHeight = 0;
  }
  if (mn_ShelfY + h + kGap > kSize) {
    spdlog::debug("interface atlas full: starting over");
    reset();
    if (mn_ShelfX + w + kGap > kSize) {
      mn_ShelfY += mn_ShelfHeight;
      mn_ShelfX = 0;
      mn_ShelfHeight = 0;
    }
  }
  std::vector<std::uint8_t> padded(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  for (int y = 0; y < h; ++y) {
    const int sy = std::clamp(y - 1, 0, height - 1);
    for (int x = 0; x < w; ++x) {
      const int sx = std::clamp(x - 1, 0, width - 1);
      std::memcpy(&padded[(static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4],
                  &rgba[(static_cast<std::size_t>(sy) * static_cast<std::size_t>(width) + static_cast<std::size_t>(sx)) * 4], 4);
    }
  }
  glBindTexture(GL_TEXTURE_2D, mn_Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, mn_ShelfX, mn_ShelfY, w, h, GL_RGBA, GL_UNSIGNED_BYTE, padded.data());
  const float s = 1.0f / static_cast<float>(kSize);
  // Rows go in top first, so v grows downwards in the picture.
  const glm::vec4 region(static_cast<float>(mn_ShelfX + 1) * s, static_cast<float>(mn_ShelfY + 1) * s,
                         static_cast<float>(mn_ShelfX + 1 + width) * s, static_cast<float>(mn_ShelfY + 1 + height) * s);
  mn_ShelfX += w + kGap;
  mn_ShelfHeight = std::max(mn_ShelfHeight, h + kGap);
  return &(mlst_Regions[key] = region);
}
