/*
 * Runs sodium_init on the first call and reports a failure to every caller.
 */
#include "server/console/SodiumStart.h"

#include <stdexcept>

#include <sodium.h>

void startSodium() {
  static const bool started = sodium_init() >= 0;
  if (!started) throw std::runtime_error("libsodium could not start");
}
