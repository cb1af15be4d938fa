#pragma once
#include <functional>
#include <string>

// Opens addresses (store pages, game links) with the platform's URL opener.
namespace Url {
void open(const std::string& address);
// The platform's opener; until one is set, addresses are only logged.
void setOpener(std::function<void(const std::string&)> opener);
}  // namespace Url
