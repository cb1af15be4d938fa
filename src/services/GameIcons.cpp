/*
 * Downloads icons into the cache folder and finds them there again by the MD5 of their address.
 * fetch starts a transfer and files it under its address; poll, called repeatedly, moves the
 * transfers on, stores the finished pictures and returns their addresses. The map holds the
 * transfers poll has not yet finished with, which also keeps one address from being fetched twice
 * at once.
 */
#include "services/GameIcons.h"

#include <fstream>

#include <spdlog/spdlog.h>

#include "core/KesText.h"
#include "platform/Scene.h"
#include "platform/ServerSettings.h"
#include "services/HttpTransfer.h"

namespace {
constexpr const char* kFolder = "Icons";

// The ending is .png for both signatures that isPicture accepts.
std::string nameOf(const std::string& address) { return KesText::getMD5(address) + ".png"; }

// Only pictures go into the cache: an error page served with status 200 stays out.
bool isPicture(const std::string& body) {
  return body.starts_with("\x89PNG\r\n\x1a\n") || body.starts_with("\xff\xd8\xff");
}
}  // namespace

std::string GameIcons::pictureOf(const std::string& address) {
  // Must name the same file that poll writes under cacheFolder(); otherwise a stored icon would
  // not be found and would be fetched again.
  const std::string picture = std::string("Cache/") + kFolder + "/" + nameOf(address);
  return address.empty() || !Resources::loadBytes(picture) ? std::string() : picture;
}

void GameIcons::fetch(const std::string& address) {
  if (address.empty() || Resources::cacheFolder().empty() || mlst_Fetches.count(address) != 0 ||
      !pictureOf(address).empty()) {
    return;
  }
  const auto& settings = ServerSettings::current();
  mlst_Fetches[address] =
      HttpTransfer::get(address, {settings.connectTimeoutSeconds, settings.totalTimeoutSeconds});
}

std::vector<std::string> GameIcons::poll() {
  std::vector<std::string> arrived;
  for (auto it = mlst_Fetches.begin(); it != mlst_Fetches.end();) {
    const HttpTransfer& transfer = *it->second;
    if (!it->second->poll()) {
      ++it;
      continue;
    }
    // Refers to the map's own key, so it is valid only until the erase below.
    const std::string& address = it->first;
    if (!transfer.error().empty() || !isPicture(transfer.body())) {
      spdlog::warn("ERROR : the icon {} cannot be shown: {}", address,
                   transfer.error().empty() ? "not a picture" : transfer.error());
    } else {
      const std::filesystem::path folder = Resources::cacheFolder() / kFolder;
      std::error_code error;
      std::filesystem::create_directories(folder, error);
      // Whole or not at all: a half-written icon would be shown as a broken picture.
      const std::filesystem::path file = folder / nameOf(address);
      const std::filesystem::path part = file.string() + ".part";
      {
        // The inner block closes the stream before the rename.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        out << transfer.body();
        if (!out) {
          error = std::make_error_code(std::errc::io_error);
        }
      }
      if (!error) {
        std::filesystem::rename(part, file, error);
      }
      if (error) {
        spdlog::warn("ERROR : the icon {} cannot be kept in {}: {}", address, folder.string(), error.message());
      } else {
        arrived.push_back(address);
      }
    }
    // Failed transfers leave the map as well, so a later fetch of the same address tries again.
    it = mlst_Fetches.erase(it);
  }
  return arrived;
}
