#pragma once
#include "server/services/CouponService.h"
#include "server/services/CouponThrottle.h"
#include "server/services/KnownCouponCodes.h"
#include "server/services/GameService.h"
#include "server/services/PromoService.h"
#include "server/services/ServerSettings.h"
#include "server/storage/BackupStore.h"
#include "server/storage/CouponStore.h"
#include "server/storage/Database.h"
#include "server/storage/PromoStore.h"
#include "server/storage/PushStore.h"
#include "server/storage/SaveCommitter.h"

// What stovanel-server answers with over one open database: its stores, the save
// committer and the game, coupon and cross-promotion services, wired as the settings say.
class ServerServices {
 public:
  // backups already fitted to the kept number of versions.
  ServerServices(Database& database, const BackupStore& backups, const ServerSettings& settings);
  ServerServices(const ServerServices&) = delete;
  ServerServices& operator=(const ServerServices&) = delete;

  const GameService& game() const { return game_; }
  const CouponService& coupons() const { return coupon_; }
  const PromoService& promo() const { return promo_; }

 private:
  const CouponStore couponStore_;
  const PushStore pushIds_;
  const PromoStore promoGames_;
  SaveCommitter saves_;
  const GameService game_;
  KnownCouponCodes knownCodes_;
  CouponThrottle couponThrottle_;
  const CouponService coupon_;
  const PromoService promo_;
};
