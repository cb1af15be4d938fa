#pragma once

// libsodium must be started once before its first use; throws std::runtime_error when it
// cannot be (no source of randomness).
void startSodium();
