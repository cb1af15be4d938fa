/*
 * Answers whether a package is installed through one replaceable checker for the whole process.
 * The default reports every package as missing, and installing null brings it back, so current()
 * always has a checker.
 */
#include "platform/Packages.h"

namespace {
class NoPackages : public PackageCheck {
 public:
  bool isInstalled(const std::string&) override { return false; }
};

std::unique_ptr<PackageCheck>& current() {
  static std::unique_ptr<PackageCheck> check = std::make_unique<NoPackages>();
  return check;
}
}  // namespace

namespace Packages {
bool isInstalled(const std::string& packageName) { return current()->isInstalled(packageName); }

void storePageOpened(const std::string& packageName) { current()->storePageOpened(packageName); }

void install(std::unique_ptr<PackageCheck> check) {
  current() = check ? std::move(check) : std::make_unique<NoPackages>();
}
}  // namespace Packages
