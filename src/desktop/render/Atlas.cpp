#include "desktop/render/Atlas.h"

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
  if (width <= 0 || height <= 0 || width + kGap > kSize || height + kGap > kSize) {
    return nullptr;
  }
  if (mn_ShelfX + width + kGap > kSize) {
    mn_ShelfY += mn_ShelfHeight;
    mn_ShelfX = 0;
    mn_ShelfHeight = 0;
  }
  if (mn_ShelfY + height + kGap > kSize) {
    spdlog::debug("interface atlas full: starting over");
    reset();
    if (mn_ShelfX + width + kGap > kSize) {
      mn_ShelfY += mn_ShelfHeight;
      mn_ShelfX = 0;
      mn_ShelfHeight = 0;
    }
  }
  glBindTexture(GL_TEXTURE_2D, mn_Texture);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, mn_ShelfX, mn_ShelfY, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
  const float s = 1.0f / static_cast<float>(kSize);
  // Rows go in top first, so v grows downwards in the picture.
  const glm::vec4 region(static_cast<float>(mn_ShelfX) * s, static_cast<float>(mn_ShelfY) * s,
                         static_cast<float>(mn_ShelfX + width) * s, static_cast<float>(mn_ShelfY + height) * s);
  mn_ShelfX += width + kGap;
  mn_ShelfHeight = std::max(mn_ShelfHeight, height + kGap);
  return &(mlst_Regions[key] = region);
}
