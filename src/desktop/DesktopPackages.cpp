/*
 * Keeps a set of package names that count as installed. The constructor fills it from a JSON array
 * on disk, and storePageOpened adds to it and has the whole list written again. isInstalled reads
 * only the set in memory.
 */
#include "desktop/DesktopPackages.h"

#include <fstream>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

DesktopPackages::DesktopPackages(std::filesystem::path folder)
    : m_File(folder.empty() ? std::filesystem::path() : folder / kFileName) {
  if (m_File.empty() || !std::filesystem::exists(m_File)) {
    return;
  }
  std::ifstream in(m_File);
  // With exceptions turned off, text that is not JSON gives a discarded value, which is no array,
  // so it meets the same check as JSON of another shape.
  const auto list = nlohmann::json::parse(in, nullptr, false);
  if (!list.is_array()) {
    // Only a stand-in's record: the games count as not installed until opened again.
    spdlog::error("ERROR : the installed games list {} is damaged and is ignored", m_File.string());
    return;
  }
  for (const auto& package : list) {
    if (package.is_string()) {
      mlst_Installed.insert(package.get<std::string>());
    }
  }
}

bool DesktopPackages::isInstalled(const std::string& packageName) { return mlst_Installed.count(packageName) != 0; }

void DesktopPackages::storePageOpened(const std::string& packageName) {
  spdlog::info("desktop: {} counts as installed from its store page", packageName);
  // Only a name that was not in the set yet causes a write.
  if (mlst_Installed.insert(packageName).second) {
    store();
  }
}

void DesktopPackages::store() const {
  if (m_File.empty()) {
    return;
  }
  std::ofstream out(m_File, std::ios::trunc);
  out << nlohmann::json(mlst_Installed).dump(1) << '\n';
  if (!out) {
    spdlog::error("ERROR : the installed games list {} cannot be written", m_File.string());
  }
}
