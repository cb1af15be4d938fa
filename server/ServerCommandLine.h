#pragma once
#include <optional>
#include <string>

#include "server/services/ServerSettings.h"

// Reads stovanel-server's command line; prints help or errors itself and then gives
// the exit code instead of settings.
struct ServerCommandLine {
  std::optional<ServerSettings> settings;
  int exitCode = 0;

  static ServerCommandLine parse(int argc, char** argv);
};
