#pragma once
#include <filesystem>
#include <set>
#include <string>

#include "platform/Packages.h"

// The desktop's stand-in for a phone's package check: opening a game's store page
// counts as installing it, as a player who goes to the store and installs would, and
// the installed games are kept in the data folder for the next run.
class DesktopPackages : public PackageCheck {
 public:
  static constexpr const char* kFileName = "packages.json";

  // The list in `folder`; none (empty) keeps it in memory only.
  explicit DesktopPackages(std::filesystem::path folder);

  bool isInstalled(const std::string& packageName) override;
  void storePageOpened(const std::string& packageName) override;

 private:
  void store() const;

  std::filesystem::path m_File;
  std::set<std::string> mlst_Installed;
};
