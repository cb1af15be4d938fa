/*
 * Hands an address to the opener installed for the whole program, or only writes it to the log
 * while none is set.
 */
#include "platform/Url.h"

#include <spdlog/spdlog.h>

namespace {
std::function<void(const std::string&)>& opener() {
  static std::function<void(const std::string&)> open;
  return open;
}
}  // namespace

namespace Url {
void open(const std::string& address) {
  if (opener()) {
    opener()(address);
    return;
  }
  spdlog::info("OPEN URL : {}", address);
}

void setOpener(std::function<void(const std::string&)> open) { opener() = std::move(open); }
}  // namespace Url
