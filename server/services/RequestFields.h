#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/KesJson.h"

// Reads the members a request must carry. A member that is missing, not text, or holds a
// NUL character (which PostgreSQL cannot keep) counts as missing.
std::optional<std::string> requiredField(const Json& request, std::string_view key);
// A request's id, which the game makes to tell a request sent again from a new one: empty
// when the member is absent (an older game), none when it is present but not 1 to 64
// letters, digits, '-' or '_'.
std::optional<std::string> optionalRequestId(const Json& request, std::string_view key);
// The same test on a value already read.
bool isRequestId(std::string_view id);
// True for well-formed UTF-8 without NUL characters: text every database keeps as it is.
bool isStorableText(std::string_view text);
