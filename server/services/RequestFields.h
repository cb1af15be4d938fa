#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "core/KesJson.h"

// Reads the members a request must carry. A member that is missing, not text, or holds a
// NUL character (which PostgreSQL cannot keep) counts as missing.
std::optional<std::string> requiredField(const Json& request, std::string_view key);
// True for well-formed UTF-8 without NUL characters: text every database keeps as it is.
bool isStorableText(std::string_view text);
