#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

// A new folder under the temporary folder, named `stem` and a unique end, removed with
// everything in it when this goes. `path()` is empty when it could not be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(const std::string& stem) {
    std::error_code ec;
    std::string pattern = (std::filesystem::temp_directory_path(ec) / (stem + "-XXXXXX")).string();
    if (!ec && mkdtemp(pattern.data()) != nullptr) {
      m_Path = pattern;
    }
  }
  ~ScratchFolder() {
    std::error_code ec;
    if (!m_Path.empty()) {
      std::filesystem::remove_all(m_Path, ec);
    }
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  const std::filesystem::path& path() const { return m_Path; }

 private:
  std::filesystem::path m_Path;
};
