#pragma once
#include <optional>
#include <string>

#include "server/storage/PromoStore.h"

// A recommended game an operator lists, from stovanel-admin or the console, checked the
// same way for both: a package and a name, each one line, and an icon the game can fetch
// (it fetches over http and https only).
std::optional<std::string> recommendedGameRefusal(const PromoStore::Game& game);
bool isWebAddress(const std::string& url);
