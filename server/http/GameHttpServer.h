#pragma once
#include <functional>
#include <map>
#include <string>

#include "core/KesJson.h"
#include "server/ServerSettings.h"
#include "server/http/HttpFront.h"
#include "server/services/CouponService.h"
#include "server/services/GameService.h"
#include "server/services/PromoService.h"

// The HTTP side of stovanel-server: the game server's and coupon service's sealed pages
// and the cross-promotion service's plain page, all in one listener.
class GameHttpServer {
 public:
  GameHttpServer(const ServerSettings& settings, const GameService& game,
                 const CouponService& coupons, const PromoService& promo);

  // The port taken (a free one when settings.port is 0), or -1.
  int bind();
  // Serves until stop(); false when it could not.
  bool listen();
  void stop();

  // The answer to one complete request, as a worker gives it; also driven in process.
  HttpFront::Response answer(const HttpFront::Request& request) const;

 private:
  // A sealed page's answer to an opened request body from a client address.
  using SealedPage = std::function<Json(const Json&, const std::string& address)>;
  using Page = std::function<HttpFront::Response(const HttpFront::Request&, const std::string& query)>;

  void addSealedPage(const std::string& path, SealedPage page);
  void addCeilingPage(const std::string& path);
  void addPromoPage(const PromoService& promo);

  const ServerSettings& settings_;
  std::map<std::string, Page> posts_;
  std::map<std::string, Page> gets_;
  HttpFront front_;
};
