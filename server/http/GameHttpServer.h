#pragma once
#include <functional>
#include <map>
#include <optional>
#include <string>

#include "core/KesJson.h"
#include "server/http/HttpFront.h"
#include "server/metrics/ServerMetrics.h"
#include "server/services/CouponService.h"
#include "server/services/GameService.h"
#include "server/services/PromoService.h"
#include "server/services/ServerSettings.h"

// The HTTP side of stovanel-server: the game server's and coupon service's sealed pages
// and the cross-promotion service's plain page, all in one listener. Every answer it
// gives is counted in the server's metrics, timed from the complete request to the answer
// (what the front refuses unread, such as an oversized header, never reaches it).
class GameHttpServer {
 public:
  GameHttpServer(const ServerSettings& settings, const GameService& game,
                 const CouponService& coupons, const PromoService& promo, ServerMetrics& metrics);

  // The port taken (a free one when settings.port is 0), or -1.
  int bind();
  // Serves until stop(); false when it could not.
  bool listen();
  void stop();

  // The answer to one complete request, as a worker gives it; also driven in process.
  HttpFront::Response answer(const HttpFront::Request& request) const;

 private:
  // A page's answer, with the RESULT it carries when it is a sealed one, and the page it
  // is counted as.
  struct Served {
    HttpFront::Response response;
    std::optional<GameResult> result;
    GamePage counted = GamePage::Other;
  };
  // A sealed page's answer to an opened request body from a client address.
  using SealedPage = std::function<Json(const Json&, const std::string& address)>;
  using Page = std::function<Served(const HttpFront::Request&, const std::string& query)>;
  struct Route {
    GamePage counted;
    Page serve;
  };

  Served serve(const HttpFront::Request& request) const;
  void addSealedPage(const std::string& path, GamePage counted, SealedPage page);
  void addCeilingPage(const std::string& path);
  void addPromoPage(const PromoService& promo);
  void addReadyPage(const GameService& game);

  const ServerSettings& settings_;
  ServerMetrics& metrics_;
  std::map<std::string, Route> posts_;
  std::map<std::string, Route> gets_;
  HttpFront front_;
};
