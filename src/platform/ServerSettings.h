#pragma once
#include <string>

#include <stovanel/BuildSettings.h>

// The base addresses of the remote services, each ending in "/": the game server
// ("…/stovanel/"), the coupon service ("…/coupon/v2/") and the cross-promotion root;
// and how long a request may take to connect and to finish before it counts as failed.
// Built-in defaults come from settings/build.json; the desktop's command line may
// replace the addresses at start.
namespace ServerSettings {
struct Addresses {
  std::string gameServer = BuildSettings::GameServerBase;
  std::string couponServer = BuildSettings::CouponServerBase;
  std::string promoServer = BuildSettings::PromoServerBase;
  double connectTimeoutSeconds = BuildSettings::NetworkConnectTimeoutSeconds;
  double totalTimeoutSeconds = BuildSettings::NetworkTotalTimeoutSeconds;
};

inline Addresses& current() {
  static Addresses addresses;
  return addresses;
}
inline const std::string& gameServer() { return current().gameServer; }
inline const std::string& couponServer() { return current().couponServer; }
inline const std::string& promoServer() { return current().promoServer; }
}  // namespace ServerSettings
