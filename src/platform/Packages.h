#pragma once
#include <memory>
#include <string>

// Whether another game is installed on this device, asked by its package name (its
// store id) when the player has installed a recommended game. A phone build puts its
// platform's check behind PackageCheck; the game asks the current one through
// Packages::isInstalled.
//
// What an implementation must do:
// - isInstalled(): answer at once, on the game thread, for exactly that package name
//   (case-sensitive). A check the platform cannot make answers false: the game then
//   says the game is not installed, and the player can try again.
// - storePageOpened(): told when the game has opened that package's store page, before
//   the player comes back; a real device has nothing to do here.
class PackageCheck {
 public:
  virtual ~PackageCheck() = default;
  virtual bool isInstalled(const std::string& packageName) = 0;
  virtual void storePageOpened(const std::string& /*packageName*/) {}
};

namespace Packages {
// Until a check is installed, no package is installed.
bool isInstalled(const std::string& packageName);
void storePageOpened(const std::string& packageName);
// Replaces the current check; none goes back to the one that finds nothing.
void install(std::unique_ptr<PackageCheck> check);
}  // namespace Packages
