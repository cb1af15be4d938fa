#pragma once
#include <string>
#include <string_view>

// Randomness from the system's cryptographic generator (OpenSSL's RAND_bytes), for what
// another party must not guess: request ids, coupon codes.
namespace SecureRandom {
// `length` characters drawn uniformly from `alphabet` (at most 256 characters).
std::string text(std::string_view alphabet, std::size_t length);
// 32 hexadecimal digits: 128 random bits.
std::string hexId();
}  // namespace SecureRandom
