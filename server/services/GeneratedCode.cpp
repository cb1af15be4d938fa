/*
 * Each call draws a new code of kLength characters from kAlphabet.
 */
#include "server/services/GeneratedCode.h"

#include "core/SecureRandom.h"

std::string GeneratedCode::make() { return SecureRandom::text(kAlphabet, kLength); }
