#pragma once
#include <string>

// The console's random tokens (session cookies, sign-in and form tokens) and how they are
// compared and stored, on libsodium.
namespace ConsoleSecrets {
// 32 random bytes as 64 hexadecimal digits.
std::string randomToken();
// What the database keeps of a session token: its BLAKE2b digest, so a copy of the
// database signs no one in.
std::string tokenDigest(const std::string& token);
// Compares in a time that does not depend on where the two first differ.
bool same(const std::string& a, const std::string& b);
}  // namespace ConsoleSecrets
