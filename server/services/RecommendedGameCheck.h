#pragma once
#include <optional>
#include <string>

#include "server/storage/PromoStore.h"

// A recommended game an operator lists, from stovanel-admin or the console, checked the
// same way for both, since every game shows what is stored here: a package name of
// letters, digits, dots and underscores; a name of one line; an icon at an absolute
// http or https address (the game fetches over those only) that a URL parser reads whole,
// holding no space, quote, angle bracket, backslash or control character.
std::optional<std::string> recommendedGameRefusal(const PromoStore::Game& game);
bool isWebAddress(const std::string& url);
