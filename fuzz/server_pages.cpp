// Any bytes as a request to each of the server's pages, answered in process over a
// throwaway SQLite database: as a raw form body or query (the form reader and the
// envelope), or as JSON that arrives sealed (each page's fields). Every answer must be
// one the game can read, and no input may end the server.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

#include <httplib.h>
#include <spdlog/spdlog.h>

#include "core/ServerEnvelope.h"
#include "server/ServerCommandLine.h"
#include "server/http/GameHttpServer.h"
#include "server/services/ServerServices.h"

namespace {

struct Page {
  const char* method;
  const char* target;
};

constexpr std::array<Page, 6> kPages = {{
    {"POST", "/stovanel/usersave.php"},
    {"POST", "/stovanel/userload.php"},
    {"POST", "/stovanel/pushregist.php"},
    {"POST", "/stovanel/pushunregist.php"},
    {"POST", "/coupon/v2/coupon_block.php"},
    {"GET", "/GetList.php"},
}};

// Shared memory when there is some: commits then cost no disk flush.
std::filesystem::path databasePath() {
  const std::filesystem::path folder =
      std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
  return folder / ("stovanel-fuzz-pages-" + std::to_string(::getpid()) + ".sqlite");
}

struct Server {
  ServerSettings settings;
  std::unique_ptr<Database> database;
  std::unique_ptr<BackupStore> backups;
  std::unique_ptr<ServerServices> services;
  ServerMetrics metrics;
  std::unique_ptr<GameHttpServer> http;
};

Server* server = nullptr;
std::filesystem::path path;

void removeDatabase() {
  for (const char* end : {"", "-wal", "-shm"}) std::filesystem::remove(path.string() + end);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  spdlog::set_level(spdlog::level::off);
  path = databasePath();
  removeDatabase();
  std::atexit(removeDatabase);
  const std::string db = "sqlite:" + path.string();
  std::array<const char*, 5> args = {"stovanel-server", "--db", db.c_str(), "--threads", "1"};
  const auto commandLine = ServerCommandLine::parse(static_cast<int>(args.size()), const_cast<char**>(args.data()));
  server = new Server;
  server->settings = *commandLine.settings;
  server->database = Database::open(server->settings.databaseUrl, server->settings.saveWriters + 2);
  server->backups = std::make_unique<BackupStore>(*server->database, server->settings.keepBackups);
  server->services = std::make_unique<ServerServices>(*server->database, *server->backups, server->settings);
  server->http = std::make_unique<GameHttpServer>(server->settings, server->services->game(),
                                                  server->services->coupons(), server->services->promo(),
                                                  server->metrics);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const Page& page = kPages[data[0] % kPages.size()];
  std::string text(reinterpret_cast<const char*>(data + 1), size - 1);
  if (data[0] & 0x80) {
    text = page.method == std::string_view("POST")
               ? httplib::detail::params_to_query_str({{"data", ServerEnvelope::seal(text)}})
               : text;
  }
  HttpFront::Request request;
  request.method = page.method;
  request.target = page.target;
  request.address = "127.0.0.1";
  if (request.method == "POST") {
    request.body = text;
  } else {
    request.target += "?" + text;
  }
  const HttpFront::Response response = server->http->answer(request);
  // A game page always answers in its envelope, whatever it was sent.
  if (request.method == "POST" && (response.status != 200 || !ServerEnvelope::open(response.body))) {
    __builtin_trap();
  }
  return 0;
}
