/*
 * Builds the stores, then the services over them. Services take references to earlier members, so
 * the header's declaration order, which sets construction order, must keep each service after what
 * it uses.
 */
#include "server/services/ServerServices.h"

ServerServices::ServerServices(Database& database, const BackupStore& backups, const ServerSettings& settings)
    : couponStore_(database),
      pushIds_(database),
      promoGames_(database),
      saves_(database, backups, settings.maxBatch, settings.saveWriters),
      game_(saves_, backups, pushIds_),
      couponGuard_(settings.couponFailures, settings.couponWindowSeconds),
      coupon_(couponStore_, settings.gamePackage, couponGuard_),
      promo_(promoGames_, settings.promoManagerId) {}
