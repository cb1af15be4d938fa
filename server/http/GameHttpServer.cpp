/*
 * Answers HTTP requests by looking up the path in one of two tables, for POST and for GET, and
 * running the handler stored there. The constructor fills both tables before bind() and listen()
 * can be called and nothing changes them later, so worker threads read them without a lock. A
 * request enters through answer(), which times it and records the metrics, and goes on to serve(),
 * which picks the route. Sealed pages unwrap a form field, parse its JSON, call a service and seal
 * the result; the promotion and readiness pages answer unsealed.
 */
#include "server/http/GameHttpServer.h"

#include <httplib.h>
#include <spdlog/spdlog.h>

#include "core/ServerEnvelope.h"
#include "server/services/GameAnswer.h"

namespace {

constexpr const char* kGameBase = "/stovanel/";
constexpr const char* kCouponBase = "/coupon/v2/";
constexpr const char* kTextType = "text/plain; charset=utf-8";
constexpr const char* kJsonType = "application/json; charset=utf-8";

// A field that is present but empty comes back as an empty string, not nullopt, so the caller
// hands it to the envelope step instead of reporting it as missing.
std::optional<std::string> dataField(const std::string& body) {
  httplib::Params form;
  httplib::detail::parse_query_text(body, form);
  const auto found = form.find("data");
  if (found == form.end()) return std::nullopt;
  return found->second;
}

// Text read back from the database is shown as it is, with any broken UTF-8 replaced
// rather than failing the whole answer.
std::string dumped(const Json& answer) {
  return answer.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// The HTTP status stays 200 even when the answer reports a failure; the failure travels inside the
// sealed JSON.
HttpFront::Response sealedResponse(const Json& answer) {
  return {200, kTextType, ServerEnvelope::seal(dumped(answer)), false, {}};
}

HttpFront::Limits frontLimits(const ServerSettings& settings) {
  HttpFront::Limits limits;
  limits.maxBodyBytes = settings.maxBodyBytes;
  limits.maxHeaderBytes = settings.maxHeaderBytes;
  limits.maxHeaderCount = settings.maxHeaderCount;
  limits.headerDeadline = std::chrono::milliseconds(settings.headerDeadlineMs);
  limits.bodyDeadline = std::chrono::milliseconds(settings.bodyDeadlineMs);
  limits.idleDeadline = std::chrono::milliseconds(settings.idleDeadlineMs);
  limits.connectionsPerAddress = settings.connectionsPerAddress;
  limits.maxConnections = settings.maxConnections;
  limits.maxBufferedBytes = settings.maxBufferedBytes;
  // Without an admin port the limit keeps its default of 0 and no descriptors are set aside.
  if (settings.adminPort) limits.descriptorsForOthers = ServerSettings::kAdminConnections;
  limits.workers = settings.threads;
  limits.trustedProxies = TrustedProxies(settings.trustedProxies);
  return limits;
}

}  // namespace

// The settings, metrics and services are held or captured by reference, so they must outlive this
// object. front_ is the last member and so is destroyed first: its destructor joins the workers
// while the tables they read still exist.
GameHttpServer::GameHttpServer(const ServerSettings& settings, const GameService& game,
                               const CouponService& coupons, const PromoService& promo, ServerMetrics& metrics)
    : settings_(settings),
      metrics_(metrics),
      front_(frontLimits(settings), [this](const HttpFront::Request& request) { return answer(request); }) {
  const std::string base = kGameBase;
  addSealedPage(base + "usersave.php", GamePage::Save,
                [&game](const Json& r, const std::string&) { return game.userSave(r); });
  addSealedPage(base + "userload.php", GamePage::Load,
                [&game](const Json& r, const std::string&) { return game.userLoad(r); });
  addSealedPage(base + "pushregist.php", GamePage::PushRegist,
                [&game](const Json& r, const std::string&) { return game.pushRegist(r); });
  addSealedPage(base + "pushunregist.php", GamePage::PushUnregist,
                [&game](const Json& r, const std::string&) { return game.pushUnRegist(r); });
  // Unlike the four game pages above, this one also hands the client's address to its service.
  addSealedPage(std::string(kCouponBase) + "coupon_block.php", GamePage::Coupon,
                [&coupons](const Json& r, const std::string& address) { return coupons.couponBlock(r, address); });
  if (settings.ceilingPage) addCeilingPage(base + "ceiling.php");
  addPromoPage(promo);
  addReadyPage(game);
}

// Several workers may be in here at once. The clock starts when a worker takes the request up, so
// time spent queued for a worker is not counted.
HttpFront::Response GameHttpServer::answer(const HttpFront::Request& request) const {
  const auto started = ServerMetrics::Clock::now();
  Served served = serve(request);
  metrics_.record(served.counted, served.response.status, served.result, started, ServerMetrics::Clock::now());
  return std::move(served.response);
}

GameHttpServer::Served GameHttpServer::serve(const HttpFront::Request& request) const {
  // "/ready?x=1" splits into path "/ready" and query "x=1". With no question mark, substr(0, npos)
  // keeps the whole target.
  const auto question = request.target.find('?');
  const std::string path = request.target.substr(0, question);
  const std::string query = question == std::string::npos ? "" : request.target.substr(question + 1);
  // Any method but POST lands on the GET table, so the check below must also test the method;
  // otherwise a HEAD would be served as a GET.
  const auto& pages = request.method == "POST" ? posts_ : gets_;
  const auto page = pages.find(path);
  if ((request.method != "POST" && request.method != "GET") || page == pages.end()) {
    return {{404, kTextType, "Not Found", request.refusal != HttpFront::Refusal::None, {}}, std::nullopt};
  }
  // The GET pages do not look at the refusal and would answer as if the request were whole, so it
  // is turned away here. A POST goes on to its page.
  if (request.refusal == HttpFront::Refusal::TooLarge && request.method != "POST") {
    return {{413, kTextType, "Payload Too Large", true, {}}, std::nullopt, page->second.counted};
  }
  Served served = page->second.serve(request, query);
  served.counted = page->second.counted;
  return served;
}

// Wraps a service call in the steps the sealed pages share. Each step that fails ends the request
// with its own GameResult, sealed like a normal answer.
void GameHttpServer::addSealedPage(const std::string& path, GamePage counted, SealedPage page) {
  const auto sealed = [](const Json& answer) {
    // The result for the metrics is read back from the answer itself; an answer without an integer
    // RESULT is recorded with none.
    const auto code = KesJson::getInt(answer, "RESULT");
    return Served{sealedResponse(answer), code ? std::optional(static_cast<GameResult>(*code)) : std::nullopt};
  };
  posts_[path] = {counted, [this, path, sealed, page = std::move(page)](const HttpFront::Request& request,
                                                                         const std::string&) {
    // This test has to come first: a refused request arrives with an empty body and would
    // otherwise be reported as a missing data field.
    if (request.refusal == HttpFront::Refusal::TooLarge) {
      // Refused unread, but with an answer the game can open, so the player sees a
      // failure instead of retrying for ever.
      spdlog::warn("{}: body over {} bytes refused", path, settings_.maxBodyBytes);
      return sealed(gameAnswer(GameResult::TooLarge));
    }
    const auto data = dataField(request.body);
    if (!data) {
      spdlog::warn("{}: no data field", path);
      return sealed(gameAnswer(GameResult::BadRequest));
    }
    const auto opened = ServerEnvelope::open(*data);
    if (!opened) {
      spdlog::warn("{}: damaged envelope", path);
      return sealed(gameAnswer(GameResult::DamagedData));
    }
    const auto body = KesJson::parse(*opened);
    // Arrays and bare values are valid JSON too, but the pages are handed an object.
    if (!body || !body->is_object()) {
      spdlog::warn("{}: body is not a JSON object", path);
      return sealed(gameAnswer(GameResult::BadRequest));
    }
    // Caught here, a fault still reaches the game as a sealed answer and is still recorded. Let
    // through, it would skip the metrics and become the plain 500 of HttpConnection::dispatch.
    try {
      return sealed(page(*body, request.address));
    } catch (const std::exception& error) {
      spdlog::error("{}: {}", path, error.what());
      return sealed(gameAnswer(GameResult::ServerFault));
    }
  }};
}

void GameHttpServer::addCeilingPage(const std::string& path) {
  // Sealed once at startup; the same text then answers each request, whose body is not looked at.
  const std::string reply = ServerEnvelope::seal(gameAnswer(GameResult::Ok).dump());
  posts_[path] = {GamePage::Other, [reply](const HttpFront::Request&, const std::string&) {
                    return Served{{200, kTextType, reply, false, {}}, GameResult::Ok};
                  }};
}

void GameHttpServer::addPromoPage(const PromoService& promo) {
  // The root is joined without a separator, so it has to bring its own trailing slash: "/promo/"
  // gives "/promo/GetList.php".
  const std::string path = settings_.promoRoot + "GetList.php";
  gets_[path] = {GamePage::Promo, [&promo, path](const HttpFront::Request&, const std::string& query) {
    PromoService::Query params;
    httplib::detail::parse_query_text(query, params);
    PromoService::Answer answer;
    try {
      answer = promo.getList(params);
    } catch (const std::exception& error) {
      spdlog::error("{}: {}", path, error.what());
      answer = PromoService::fault();
    }
    return Served{{answer.status, kJsonType, dumped(answer.body), false, {}}, std::nullopt};
  }};
}

void GameHttpServer::addReadyPage(const GameService& game) {
  gets_["/ready"] = {GamePage::Other, [&game](const HttpFront::Request&, const std::string&) {
                       if (game.ready()) return Served{{200, kTextType, "ready", false, {}}, std::nullopt};
                       return Served{{503, kTextType, "database unavailable", false, {}}, std::nullopt};
                     }};
}

int GameHttpServer::bind() { return front_.bind(settings_.host, settings_.port); }

// Needs a successful bind() first, and blocks the calling thread until stop() is called from
// elsewhere.
bool GameHttpServer::listen() { return front_.run(); }

void GameHttpServer::stop() { front_.stop(); }
