#pragma once
#include <string>

#include "server/console/ConsoleRoutes.h"
#include "server/console/ConsoleSignIn.h"
#include "server/metrics/ServerMetrics.h"
#include "server/services/GameWorlds.h"
#include "server/storage/AuditLog.h"
#include "server/storage/BackupStore.h"
#include "server/storage/CouponStore.h"
#include "server/storage/Database.h"
#include "server/storage/PromoStore.h"

// What the console's pages read and change, and the audit log every change is written to.
struct ConsoleStores {
  Database& database;
  const BackupStore& backups;
  // The game's worlds, which a coupon may name.
  GameWorlds worlds;
  CouponStore coupons{database};
  PromoStore games{database};
  AuditLog audit{database};

  // Writes the signed-in operator's change to the audit log.
  void record(const ConsoleRequest& request, const std::string& action, const std::string& detail) const {
    audit.write({request.now, request.operatorName(), action, detail});
  }
};

// Each section of the console adds its pages.
void addSignInPages(ConsoleRoutes& routes, ConsoleSignIn& signIn, const ConsoleStores& stores);
void addCouponPages(ConsoleRoutes& routes, const ConsoleStores& stores);
void addGamePages(ConsoleRoutes& routes, const ConsoleStores& stores);
void addPlayerPages(ConsoleRoutes& routes, const ConsoleStores& stores);
void addAuditPage(ConsoleRoutes& routes, const ConsoleStores& stores);
// The health page for operators, and /metrics (no sign-in) for a monitoring system.
void addHealthPages(ConsoleRoutes& routes, const ConsoleStores& stores, const ServerMetrics& metrics);
