#pragma once
#include <cstdint>
#include <optional>
#include <string>

// The console's cookies: every one HttpOnly (no script reads it) and SameSite=Strict (no
// other site's page sends it), with a lifetime, on the console's own address only.
namespace ConsoleCookies {
inline constexpr const char* kSession = "stovanel_console";
// Held between the sign-in page and its form, so a sign-in can only come from that page.
inline constexpr const char* kSignIn = "stovanel_signin";

// The value of the named cookie in a Cookie header, or none.
std::optional<std::string> find(const std::string& header, const std::string& name);
// A Set-Cookie value that keeps the cookie for maxAgeSeconds.
std::string set(const std::string& name, const std::string& value, std::int64_t maxAgeSeconds);
// A Set-Cookie value that removes it.
std::string clear(const std::string& name);
}  // namespace ConsoleCookies
