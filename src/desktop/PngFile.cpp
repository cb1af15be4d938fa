/*
 * Checks a picture, creates the target folder if needed and writes the pixels as a PNG, logging a
 * failure.
 */
#include "desktop/PngFile.h"

#include <spdlog/spdlog.h>
#include <stb/stb_image_write.h>

namespace PngFile {
bool write(const std::filesystem::path& file, const Picture& picture) {
  // Four bytes per pixel are required, so 960 by 540 needs 2073600; a shorter array would be read
  // past its end.
  if (picture.empty() || picture.rgba.size() != static_cast<std::size_t>(picture.width) * picture.height * 4) {
    spdlog::error("no picture to write to {}", file.string());
    return false;
  }
  std::error_code ec;
  if (file.has_parent_path()) {
    std::filesystem::create_directories(file.parent_path(), ec);
  }
  if (stbi_write_png(file.c_str(), picture.width, picture.height, 4, picture.rgba.data(), picture.width * 4) == 0) {
    spdlog::error("the picture cannot be written to {}", file.string());
    return false;
  }
  return true;
}
}  // namespace PngFile
