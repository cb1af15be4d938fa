#pragma once
#include <string>

// Operators' passwords as libsodium's Argon2id string ("$argon2id$v=19$m=...,t=...,p=1$
// salt$hash"), which carries its own salt and costs, so the costs can rise later without
// breaking the hashes already stored.
namespace PasswordHash {
// Costs of libsodium's interactive level: about 64 MiB and a tenth of a second a hash.
std::string make(const std::string& password);
bool matches(const std::string& hash, const std::string& password);
}  // namespace PasswordHash
