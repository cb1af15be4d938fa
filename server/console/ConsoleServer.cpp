/*
 * Serves the operators' console: it registers the pages and puts each request through the same
 * checks before a page runs. A request goes from the HTTP front to answer, which calls route and
 * adds the security headers to whatever comes back. route checks the host name, finds the page,
 * looks up the session, and for operators' pages requires a sign-in and, on a POST, the form
 * token. bind must succeed before listen, because the accepted host names are only known once the
 * port is.
 */
#include "server/console/ConsoleServer.h"

#include <spdlog/spdlog.h>

#include "server/console/ConsoleAssets.h"
#include "server/console/ConsoleCookies.h"
#include "server/console/ConsoleSecrets.h"
#include "server/console/Html.h"
#include "server/storage/Clock.h"

namespace {

// Icons of recommended games are the only thing a page shows from elsewhere.
constexpr const char* kContentPolicy =
    "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self' https: http:; "
    "connect-src 'self'; form-action 'self'; frame-ancestors 'none'; base-uri 'none'";

HttpFront::Limits frontLimits(const ServerSettings& settings) {
  HttpFront::Limits limits;
  // 64 KiB is 65536 bytes, which has to hold the whole body of a console form; a larger one is
  // answered with 413 in route.
  limits.maxBodyBytes = 64 * 1024;
  limits.maxHeaderBytes = settings.maxHeaderBytes;
  limits.maxHeaderCount = settings.maxHeaderCount;
  limits.headerDeadline = std::chrono::milliseconds(settings.headerDeadlineMs);
  limits.bodyDeadline = std::chrono::milliseconds(settings.bodyDeadlineMs);
  limits.idleDeadline = std::chrono::milliseconds(settings.idleDeadlineMs);
  limits.connectionsPerAddress = 32;
  limits.maxConnections = ServerSettings::kAdminConnections;
  limits.maxBufferedBytes = 8 * 1024 * 1024;
  limits.workers = ConsoleServer::kWorkers;
  limits.trustedProxies = TrustedProxies(settings.trustedProxies);
  return limits;
}

HttpFront::Response refusal(int status, const std::string& title, const std::string& message) {
  return Html::answer(status, Html::plainPage(title, fmt::format("<p id=\"error\" role=\"alert\">{}</p>"
                                                                 "<p><a href=\"/signin\">Sign in</a></p>",
                                                                 Html::text(message))));
}

HttpFront::Response asset(const char* type, std::string_view text) {
  return {200, type, std::string(text), false, {}};
}

}  // namespace

// The front's callback captures this, so the object must stay at one address. stores_ holds
// references to database and backups, which must therefore outlive the server. Pages are
// registered in the body, before listen can let a request in.
ConsoleServer::ConsoleServer(const ServerSettings& settings, Database& database, const BackupStore& backups,
                             const ServerMetrics& metrics)
    : settings_(settings),
      stores_{database, backups, GameWorlds::read(settings.tablesDir)},
      signIn_(database, {settings.adminSessionSeconds, settings.adminSignInFailures, settings.adminSignInWindowSeconds}),
      front_(frontLimits(settings), [this](const HttpFront::Request& request) { return answer(request); }) {
  // Has the default access for operators, so a visitor who is not signed in is sent to /signin
  // instead of /coupons.
  routes_.get("/", [](const ConsoleRequest&) { return Html::redirect("/coupons"); });
  // The style sheet and script are open to anyone because the sign-in page is shown before there
  // is a session.
  routes_.get(
      "/console.css", [](const ConsoleRequest&) { return asset("text/css; charset=utf-8", ConsoleAssets::kStyle); },
      ConsoleRoutes::Access::Anyone);
  routes_.get(
      "/console.js",
      [](const ConsoleRequest&) { return asset("text/javascript; charset=utf-8", ConsoleAssets::kScript); },
      ConsoleRoutes::Access::Anyone);
  // Browsers ask for it on every page; there is none.
  routes_.get(
      "/favicon.ico", [](const ConsoleRequest&) { return HttpFront::Response{204, "image/x-icon", "", false, {}}; },
      ConsoleRoutes::Access::Anyone);
  addSignInPages(routes_, signIn_, stores_);
  addCouponPages(routes_, stores_);
  addGamePages(routes_, stores_);
  addPlayerPages(routes_, stores_);
  addAuditPage(routes_, stores_);
  addHealthPages(routes_, stores_, metrics);
}

// Adding the headers here rather than in the pages covers refusals and redirects too. They are
// appended, so headers a page set itself, such as cookies, are kept.
HttpFront::Response ConsoleServer::answer(const HttpFront::Request& request) {
  auto response = route(request);
  response.headers.emplace_back("Content-Security-Policy", kContentPolicy);
  response.headers.emplace_back("X-Content-Type-Options", "nosniff");
  response.headers.emplace_back("X-Frame-Options", "DENY");
  response.headers.emplace_back("Referrer-Policy", "no-referrer");
  response.headers.emplace_back("Cache-Control", "no-store");
  return response;
}

HttpFront::Response ConsoleServer::route(const HttpFront::Request& http) {
  // names_ is empty until bind has succeeded, and every request is refused until then. This check
  // comes first, so a request for a foreign name learns nothing about pages or sessions.
  if (!names_ || !names_->allows(http.host)) {
    spdlog::warn("console: {} {} for host {:?} from {}, not one of the console's names", http.method, http.target,
                 http.host, http.address);
    return {421, "text/plain; charset=utf-8", "", true, {}};
  }
  if (http.refusal == HttpFront::Refusal::TooLarge) {
    return {413, "text/plain; charset=utf-8", "Payload Too Large", true, {}};
  }
  const auto question = http.target.find('?');
  // For "/coupons?x=1" question is 8, giving the path "/coupons" and the query text "x=1". Without
  // a "?" it is npos, and substr then takes the whole target. The request keeps a reference to
  // http, so a page must not hold on to it after returning.
  ConsoleRequest request{http, http.target.substr(0, question), {}, {}, unixNow(), std::nullopt};
  const auto* page = routes_.find(http.method, request.path);
  if (page == nullptr) return refusal(404, "Not found", "There is no such page.");
  if (question != std::string::npos) httplib::detail::parse_query_text(http.target.substr(question + 1), request.query);
  if (http.method == "POST") httplib::detail::parse_query_text(http.body, request.form);
  // The session lookup and the page share this block, so a StorageError from either is logged in
  // full while the browser gets a general 503 page.
  try {
    // Done for open pages as well, so they can tell whether someone is signed in. Their handlers
    // must test signedIn before calling operatorName or csrf, which read it unchecked.
    if (const auto token = ConsoleCookies::find(http.cookie, ConsoleCookies::kSession)) {
      request.signedIn = signIn_.find(*token, request.now);
    }
    if (page->access == ConsoleRoutes::Access::Operator) {
      if (!request.signedIn) {
        // A GET can simply be repeated after signing in. A POST would lose its fields in a
        // redirect, so the operator is told that the change did not happen.
        if (http.method == "GET") return Html::redirect("/signin");
        return refusal(403, "Signed out", "Your sign-in has ended. Sign in again; nothing was changed.");
      }
      // Applies to operators' pages only; a POST page registered for Anyone gets no token check
      // here and has to make its own.
      if (http.method == "POST" && !ConsoleSecrets::same(request.formField("csrf"), request.csrf())) {
        spdlog::warn("console: {} {} by {} without this session's form token", http.method, request.path,
                     request.operatorName());
        return refusal(403, "Form expired", "This form has expired. Reload the page and try again; nothing was changed.");
      }
    }
    return page->handler(request);
  } catch (const StorageError& error) {
    spdlog::error("console: {} {}: {}", http.method, request.path, error.what());
    return refusal(503, "Database unavailable", "The database did not answer. Nothing was changed; try again.");
  }
}

int ConsoleServer::bind() {
  // adminPort is read without a test, so it must be set before this is called. A negative result
  // means failure and leaves names_ empty. Otherwise the names are built with the port the front
  // returned, which is the one Host headers are compared with.
  const int port = front_.bind(settings_.adminHost, *settings_.adminPort);
  if (port >= 0) names_.emplace(settings_.adminHost, port, settings_.adminNames);
  return port;
}

bool ConsoleServer::listen() { return front_.run(); }

void ConsoleServer::stop() { front_.stop(); }
