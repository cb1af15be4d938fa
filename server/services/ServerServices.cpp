/*
 * Builds the stores over one shared database and then the services that refer to them, relying on
 * the class's declaration order, which decides construction order whatever order this list has.
 */
#include "server/services/ServerServices.h"

ServerServices::ServerServices(Database& database, const BackupStore& backups, const ServerSettings& settings)
    : couponStore_(database),
      pushIds_(database),
      promoGames_(database),
      saves_(database, backups, settings.maxBatch, settings.saveWriters),
      game_(saves_, backups, pushIds_),
      knownCodes_(couponStore_),
      couponThrottle_({settings.couponFailures, settings.couponAddressFailures, settings.couponWindowSeconds,
                       settings.couponWrongPerSecond}),
      coupon_(couponStore_, settings.gamePackage, knownCodes_, couponThrottle_),
      promo_(promoGames_, settings.promoManagerId) {}
