#pragma once
#include <cstdint>
#include <optional>
#include <string>

// A coupon's expiry from the command line: "YYYY-MM-DD" keeps it usable through that day
// (UTC); "YYYY-MM-DDTHH:MM:SSZ" ends it at that moment. Whole seconds since 1970.
std::optional<std::int64_t> parseExpiry(const std::string& text);
// The moment as "YYYY-MM-DDTHH:MM:SSZ".
std::string formatMoment(std::int64_t seconds);
