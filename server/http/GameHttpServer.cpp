#include "server/http/GameHttpServer.h"

#include <sys/socket.h>

#include <spdlog/spdlog.h>

#include "server/services/GameAnswer.h"
#include "services/ServerEnvelope.h"

namespace {

constexpr const char* kGameBase = "/stovanel/";
constexpr const char* kCouponBase = "/coupon/v2/";
constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr const char* kJsonType = "application/json; charset=utf-8";
// Connections are kept open for many requests; a worker serves one connection at a time.
constexpr std::size_t kKeepAliveRequests = 100000;

// The form is read here rather than by the library, whose own form reader refuses any
// url-encoded body over 8 KB; save documents are larger. The body limit still holds.
enum class FormRead { Ok, TooLarge, Broken };

FormRead readForm(const httplib::ContentReader& read, httplib::Response& response,
                  httplib::Params& form) {
  std::string body;
  const bool complete = read([&body](const char* data, std::size_t length) {
    body.append(data, length);
    return true;
  });
  if (!complete) return response.status == 413 ? FormRead::TooLarge : FormRead::Broken;
  httplib::detail::parse_query_text(body, form);
  return FormRead::Ok;
}

std::optional<std::string> dataField(const httplib::Params& form) {
  const auto found = form.find("data");
  if (found == form.end()) return std::nullopt;
  return found->second;
}

// Text read back from the database is shown as it is, with any broken UTF-8 replaced
// rather than failing the whole answer.
std::string dumped(const Json& answer) {
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void answerSealed(httplib::Response& response, const Json& answer) {
  response.status = 200;
  response.set_content(ServerEnvelope::seal(dumped(answer)), kTextType);
}

// Route patterns are regular expressions; page addresses are meant literally.
std::string literalPattern(const std::string& path) {
  static const std::string special = R"(\^$.|?*+()[]{})";
  std::string pattern;
  for (const char c : path) {
    if (special.find(c) != std::string::npos) pattern.push_back('\\');
    pattern.push_back(c);
  }
  return pattern;
}

}  // namespace

GameHttpServer::GameHttpServer(const ServerSettings& settings, const GameService& game,
                               const CouponService& coupons, const PromoService& promo)
    : settings_(settings) {
  const std::size_t threads = settings.threads;
  http_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
  // Without it every answer waits ~40 ms for the client's delayed ACK.
  http_.set_tcp_nodelay(true);
  http_.set_keep_alive_max_count(kKeepAliveRequests);
  http_.set_payload_max_length(settings.maxBodyBytes);

  const std::string base = kGameBase;
  addSealedPage(base + "usersave.php", [&game](const Json& r) { return game.userSave(r); });
  addSealedPage(base + "userload.php", [&game](const Json& r) { return game.userLoad(r); });
  addSealedPage(base + "pushregist.php", [&game](const Json& r) { return game.pushRegist(r); });
  addSealedPage(base + "pushunregist.php", [&game](const Json& r) { return game.pushUnRegist(r); });
  addSealedPage(std::string(kCouponBase) + "coupon_block.php",
                [&coupons](const Json& r) { return coupons.couponBlock(r); });
  if (settings.ceilingPage) addCeilingPage(base + "ceiling.php");
  addPromoPage(promo);
}

void GameHttpServer::addSealedPage(const std::string& path, SealedPage page) {
  http_.Post(literalPattern(path), [this, path, page = std::move(page)](
                                       const httplib::Request&, httplib::Response& response,
                                       const httplib::ContentReader& read) {
    httplib::Params form;
    switch (readForm(read, response, form)) {
      case FormRead::Ok: break;
      case FormRead::TooLarge:
        // Refused unread, but with an answer the game can open, so the player sees a
        // failure instead of retrying for ever. The rest of the body is still on the
        // connection: it cannot be used again.
        spdlog::warn("{}: body over {} bytes refused", path, settings_.maxBodyBytes);
        answerSealed(response, gameAnswer(GameResult::TooLarge));
        response.set_header("Connection", "close");
        return;
      case FormRead::Broken:
        spdlog::warn("{}: body cut short", path);
        answerSealed(response, gameAnswer(GameResult::BadRequest));
        return;
    }
    const auto sealed = dataField(form);
    if (!sealed) {
      spdlog::warn("{}: no data field", path);
      answerSealed(response, gameAnswer(GameResult::BadRequest));
      return;
    }
    const auto opened = ServerEnvelope::open(*sealed);
    if (!opened) {
      spdlog::warn("{}: damaged envelope", path);
      answerSealed(response, gameAnswer(GameResult::DamagedData));
      return;
    }
    const auto body = KesJson::parse(*opened);
    if (!body || !body->is_object()) {
      spdlog::warn("{}: body is not a JSON object", path);
      answerSealed(response, gameAnswer(GameResult::BadRequest));
      return;
    }
    try {
      answerSealed(response, page(*body));
    } catch (const std::exception& error) {
      spdlog::error("{}: {}", path, error.what());
      answerSealed(response, gameAnswer(GameResult::ServerFault));
    }
  });
}

void GameHttpServer::addCeilingPage(const std::string& path) {
  const std::string reply = ServerEnvelope::seal(gameAnswer(GameResult::Ok).dump());
  http_.Post(literalPattern(path), [reply](const httplib::Request&, httplib::Response& response) {
    response.set_content(reply, kTextType);
  });
}

void GameHttpServer::addPromoPage(const PromoService& promo) {
  const std::string path = settings_.promoRoot + "GetList.php";
  http_.Get(literalPattern(path), [&promo, path](const httplib::Request& request, httplib::Response& response) {
    PromoService::Answer answer;
    try {
      answer = promo.getList(request.params);
    } catch (const std::exception& error) {
      spdlog::error("{}: {}", path, error.what());
      answer = PromoService::fault();
    }
    response.status = answer.status;
    response.set_content(dumped(answer.body), kJsonType);
  });
}

int GameHttpServer::bind() {
  int listening = -1;
  http_.set_socket_options([&listening](socket_t socket) {
    httplib::default_socket_options(socket);
    listening = socket;
  });
  const int port = settings_.port == 0 ? http_.bind_to_any_port(settings_.host)
                                       : (http_.bind_to_port(settings_.host, settings_.port) ? settings_.port : -1);
  // The library listens with a backlog of 5, which drops connections when many players
  // (or a load test) connect at once; listening again only raises the backlog.
  if (port >= 0 && listening >= 0) ::listen(listening, SOMAXCONN);
  http_.set_socket_options(httplib::default_socket_options);
  return port;
}

bool GameHttpServer::listen() { return http_.listen_after_bind(); }

void GameHttpServer::stop() { http_.stop(); }
