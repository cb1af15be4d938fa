/*
 * Turns the server's command line into a ServerSettings, or into an exit code when the process
 * should stop instead of serving. Build-time values are put into the settings first, each option
 * is bound to a field, and the parser then overwrites the fields whose options were given. Listen
 * addresses are the exception: they are read as text and split into host and port only once the
 * whole line has been accepted. A last step brings the promotion root into the one form with a
 * slash at both ends.
 */
#include "server/ServerCommandLine.h"

#include <charconv>
#include <cstdio>

#include <CLI/CLI.hpp>
#include <stovanel/BuildSettings.h>

#include "server/http/TrustedProxies.h"

namespace {

// "HOST:PORT"; the port may be 0 for any free one.
bool splitListen(const std::string& listen, std::string& host, int& port) {
  // The last colon is the separator, so a host may hold colons itself: "[::1]:8080" gives the host
  // "[::1]", brackets kept, and port 8080.
  const auto colon = listen.rfind(':');
  // A colon in first place means an empty host, so ":8080" is refused; the host has to be written
  // out.
  if (colon == std::string::npos || colon == 0) return false;
  const std::string portText = listen.substr(colon + 1);
  int value = -1;
  // from_chars stops at the first character that is not part of the number and still reports
  // success, so the end it reached has to be compared too: "80x" reads 80 but leaves the "x".
  // Empty text and numbers too large for an int come back as errors, while "-1" and "70000" read
  // well and fall to the range test.
  const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
  if (error != std::errc{} || end != portText.data() + portText.size() || value < 0 || value > 65535) {
    return false;
  }
  // Both outputs are written only after every test has passed, so a refused text leaves the
  // caller's host and port as they were.
  host = listen.substr(0, colon);
  port = value;
  return true;
}

}  // namespace

// Returns the settings with code 0, or no settings with the code the process should exit with.
// Asking for help also ends without settings but with code 0, so a caller has to test the
// optional, not the code.
ServerCommandLine ServerCommandLine::parse(int argc, char** argv) {
  ServerSettings settings;
  // These defaults must be in place before the options are added: capture_default_str copies the
  // field's value at that moment into the help text. Set after parsing, they would overwrite what
  // the operator gave.
  settings.maxBodyBytes = static_cast<std::size_t>(BuildSettings::ServerMaxBodyBytes);
  settings.keepBackups = static_cast<std::int64_t>(BuildSettings::ServerKeepBackups);
  settings.threads = static_cast<std::size_t>(BuildSettings::ServerThreads);
  settings.maxBatch = static_cast<std::size_t>(BuildSettings::ServerMaxBatch);
  settings.saveWriters = static_cast<std::size_t>(BuildSettings::ServerSaveWriters);
  settings.gamePackage = BuildSettings::ServerGamePackage;
  settings.promoManagerId = BuildSettings::ServerPromoManagerId;

  CLI::App app{"stovanel-server: the game server, coupon service and cross-promotion service"};
  // Kept as text because one option fills two fields. The default goes through the same split as a
  // given value.
  std::string listen = "127.0.0.1:0";
  app.add_option("--listen", listen, "HOST:PORT to listen on (port 0: any free port)")
      ->capture_default_str();
  // The environment keeps a database password out of the process list.
  app.add_option("--db", settings.databaseUrl, "sqlite:PATH or a postgresql:// URL")
      ->required()
      ->envname("STOVANEL_DB");
  // Any text is taken here; the missing slashes are added after parsing.
  app.add_option("--promo-root", settings.promoRoot,
                 "path of the cross-promotion service's root")
      ->capture_default_str();
  // PositiveNumber refuses zero and negative values, here and on the options below. It is run on
  // values that are given, not on the defaults.
  app.add_option("--keep-backups", settings.keepBackups, "save versions kept per player")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-body", settings.maxBodyBytes, "largest request body in bytes")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-header", settings.maxHeaderBytes, "largest request header in bytes")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-header-lines", settings.maxHeaderCount, "most header lines in a request")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--header-deadline-ms", settings.headerDeadlineMs,
                 "time from a request's first byte to its header's end")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--body-deadline-ms", settings.bodyDeadlineMs,
                 "time for a request's whole body, and for its answer to be taken")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--idle-deadline-ms", settings.idleDeadlineMs,
                 "time a kept-alive connection waits for its next request")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--connections-per-address", settings.connectionsPerAddress,
                 "open connections one client address may hold; at the cap, that address's one that has "
                 "waited longest for a whole request is closed")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-connections", settings.maxConnections,
                 "open connections over all clients (fewer when file descriptors are short); at the cap, "
                 "the one that has waited longest for a whole request is closed")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-buffered-bytes", settings.maxBufferedBytes,
                 "request bytes held over all connections while being read; at the cap, the one that has "
                 "waited longest for a whole request is closed")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  // Zero is allowed here, unlike for the limits around it.
  app.add_option("--spare-descriptors", settings.spareDescriptors,
                 "file descriptors kept free for the database, logs and listeners (besides two per "
                 "database connection)")
      ->capture_default_str()
      ->check(CLI::NonNegativeNumber);
  app.add_option("--trusted-proxy", settings.trustedProxies,
                 "ADDRESS or ADDRESS/PREFIX of a proxy whose PROXY protocol header (v1 or v2) or "
                 "X-Forwarded-For names the client; repeatable")
      ->check([](const std::string& entry) {
        try {
          // Building a throwaway object puts the entry through the class's own parser, so no
          // second set of address rules is needed here.
          TrustedProxies({entry});
          // To CLI11 an empty string from a check means the value is accepted; other text is the
          // reason shown for refusing it.
          return std::string();
        } catch (const std::invalid_argument& error) {
          return std::string(error.what());
        }
      });
  app.add_option("--coupon-failures", settings.couponFailures,
                 "wrong coupon codes one player from one address may try per window")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--coupon-address-failures", settings.couponAddressFailures,
                 "wrong coupon codes one address may try per window, all its players together")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--coupon-wrong-per-second", settings.couponWrongPerSecond,
                 "wrong coupon codes the whole server checks in its database per second")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--coupon-window", settings.couponWindowSeconds,
                 "seconds over which wrong coupon codes are counted")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--threads", settings.threads, "HTTP worker threads (each answers one complete request at a time)")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--max-batch", settings.maxBatch, "most saves committed together")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--save-writers", settings.saveWriters,
                 "save batches committed at once on PostgreSQL (SQLite: always one)")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--game-package", settings.gamePackage, "package whose coupons are redeemed")
      ->capture_default_str();
  app.add_option("--tables", settings.tablesDir, "the game's built data tables (Resources/Datas)")
      ->capture_default_str();
  // The command line wins over the environment variable, and that wins over the build's value.
  app.add_option("--promo-id", settings.promoManagerId, "managing id of the cross-promotion service")
      ->capture_default_str()
      ->envname("STOVANEL_PROMO_ID");
  // Empty stands for no console, so no default is captured for the help text.
  std::string adminListen;
  app.add_option("--admin-listen", adminListen,
                 "HOST:PORT of the operators' console and /metrics (off unless given; keep it "
                 "on loopback or a private network)");
  app.add_option("--admin-name", settings.adminNames,
                 "HOST or HOST:PORT the console answers to besides its listen address (the name "
                 "operators reach it by); any other Host is answered 421; repeatable");
  app.add_option("--admin-session-seconds", settings.adminSessionSeconds,
                 "how long an operator's sign-in lasts")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--admin-sign-in-failures", settings.adminSignInFailures,
                 "failed sign-ins an operator name or address may make per window")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_option("--admin-sign-in-window-seconds", settings.adminSignInWindowSeconds,
                 "seconds over which failed sign-ins are counted")
      ->capture_default_str()
      ->check(CLI::PositiveNumber);
  app.add_flag("--ceiling-page", settings.ceilingPage,
               "serve /stovanel/ceiling.php, a constant sealed reply, for load tests");
  try {
    app.parse(argc, argv);
  } catch (const CLI::ParseError& error) {
    // Help requests arrive as a ParseError as well. exit prints the help or the error message and
    // returns the matching code.
    return {std::nullopt, app.exit(error)};
  }
  // CLI11 took the value as plain text, so its form is first tested here: "8080" alone has no
  // colon and ends with code 2.
  if (!splitListen(listen, settings.host, settings.port)) {
    std::fprintf(stderr, "--listen: expected HOST:PORT, got %s\n", listen.c_str());
    return {std::nullopt, 2};
  }
  if (!adminListen.empty()) {
    int adminPort = 0;
    if (!splitListen(adminListen, settings.adminHost, adminPort)) {
      std::fprintf(stderr, "--admin-listen: expected HOST:PORT, got %s\n", adminListen.c_str());
      return {std::nullopt, 2};
    }
    // Reached only when a console address was given and split well; otherwise adminPort keeps its
    // initial value.
    settings.adminPort = adminPort;
  }
  // The empty test has to come first, as front() on an empty string is undefined. An empty root
  // becomes "/" and "promo" becomes "/promo".
  if (settings.promoRoot.empty() || settings.promoRoot.front() != '/') {
    settings.promoRoot.insert(settings.promoRoot.begin(), '/');
  }
  // The root now has at least one character, so back() is valid. "/promo" becomes "/promo/", while
  // "/" already ends in a slash and stays single.
  if (settings.promoRoot.back() != '/') settings.promoRoot.push_back('/');
  return {settings, 0};
}
