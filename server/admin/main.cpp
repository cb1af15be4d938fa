// stovanel-admin: what the people running the game do by hand, on the same database
// stovanel-server uses (SQLite or PostgreSQL): coupons, recommended games, backups and
// push ids. Lists are printed as tab-separated lines under a header line.
#include <cstdio>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stovanel/BuildSettings.h>

#include "server/admin/ExpiryDate.h"
#include "server/admin/SavedGameSummary.h"
#include "server/services/CouponReward.h"
#include "server/storage/BackupStore.h"
#include "server/storage/Clock.h"
#include "server/storage/CouponStore.h"
#include "server/storage/Database.h"
#include "server/storage/PromoStore.h"
#include "server/storage/PushStore.h"

namespace {

struct Arguments {
  std::string databaseUrl;
  std::string code;
  std::string reward;
  std::int64_t uses = 0;
  std::string expires;
  std::string package;
  std::string name;
  std::string iconUrl;
  bool featured = false;
  std::string userId;
  std::int64_t version = 0;
};

int fail(const std::string& message) {
  std::fprintf(stderr, "stovanel-admin: %s\n", message.c_str());
  return 1;
}

int couponAdd(Database& database, const Arguments& a) {
  // A coupon without a code would be paid to any redeem that leaves the code out.
  if (a.code.empty()) return fail("a coupon needs a code");
  if (!isCouponReward(a.reward)) {
    return fail(fmt::format("{} is not a reward: use WORLD|n, GOLD|amount, GOLDUP|percent|seconds "
                            "or SUCCESSUP|percent|seconds", a.reward));
  }
  CouponStore::Coupon coupon{a.code, a.reward, a.uses, 0, std::nullopt};
  if (!a.expires.empty()) {
    coupon.expiresAt = parseExpiry(a.expires);
    if (!coupon.expiresAt) return fail(fmt::format("{} is not a date (YYYY-MM-DD)", a.expires));
  }
  if (!CouponStore(database).add(coupon, unixNow())) {
    return fail(fmt::format("coupon {} exists already", a.code));
  }
  std::printf("added coupon %s\n", a.code.c_str());
  return 0;
}

int couponList(Database& database) {
  std::printf("CODE\tREWARD\tUSED\tLIMIT\tEXPIRES\n");
  for (const auto& c : CouponStore(database).list()) {
    const std::string limit = c.maxUses == 0 ? "-" : std::to_string(c.maxUses);
    const std::string expires = c.expiresAt ? formatMoment(*c.expiresAt) : "-";
    std::printf("%s\t%s\t%lld\t%s\t%s\n", c.code.c_str(), c.reward.c_str(),
                static_cast<long long>(c.usedCount), limit.c_str(), expires.c_str());
  }
  return 0;
}

int gameAdd(Database& database, const Arguments& a) {
  PromoStore(database).addGame({a.package, a.name, a.iconUrl, a.featured});
  std::printf("added game %s\n", a.package.c_str());
  return 0;
}

int gameList(Database& database) {
  std::printf("PACKAGE\tNAME\tICON\tFEATURED\n");
  for (const auto& g : PromoStore(database).listGames()) {
    std::printf("%s\t%s\t%s\t%s\n", g.package.c_str(), g.name.c_str(), g.iconUrl.c_str(),
                g.featured ? "yes" : "no");
  }
  return 0;
}

// The backups as the server keeps them in this database.
BackupStore backupsOf(Database& database) {
  const auto kept = BackupStore::keptIn(database);
  return BackupStore(database, kept.value_or(static_cast<std::int64_t>(BuildSettings::ServerKeepBackups)));
}

int backupList(Database& database, const Arguments& a) {
  std::printf("VERSION\tSAVED\tCHARACTERS\tGAME\n");
  for (const auto& v : backupsOf(database).list(a.userId)) {
    std::printf("%lld\t%s\t%zu\t%s\n", static_cast<long long>(v.version),
                formatMoment(v.savedAt).c_str(), v.characters, SavedGameSummary::describe(v.data).c_str());
  }
  return 0;
}

int backupRestore(Database& database, const Arguments& a) {
  const auto restored = backupsOf(database).restore(a.userId, a.version);
  if (!restored) {
    return fail(fmt::format("{} has no kept version {}", a.userId, a.version));
  }
  std::printf("version %lld of %s is now the newest, as version %lld\n",
              static_cast<long long>(a.version), a.userId.c_str(),
              static_cast<long long>(*restored));
  return 0;
}

int pushCount(Database& database) {
  std::printf("PLATFORM\tREGION\tDEVICES\n");
  std::int64_t total = 0;
  for (const auto& c : PushStore(database).count()) {
    std::printf("%s\t%s\t%lld\n", c.platform.c_str(), c.region.c_str(),
                static_cast<long long>(c.devices));
    total += c.devices;
  }
  std::printf("ALL\t-\t%lld\n", static_cast<long long>(total));
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Arguments a;
  CLI::App app{"stovanel-admin: coupons, recommended games, backups and push ids"};
  app.add_option("--db", a.databaseUrl, "sqlite:PATH or a postgresql:// URL")
      ->required()
      ->envname("STOVANEL_DB");
  app.require_subcommand(1);
  // Options of the whole tool may also follow its commands.
  app.fallthrough();

  auto* coupon = app.add_subcommand("coupon", "coupon codes")->require_subcommand(1);
  auto* couponAddCommand = coupon->add_subcommand("add", "add a coupon");
  couponAddCommand->add_option("CODE", a.code)->required();
  couponAddCommand->add_option("REWARD", a.reward, "WORLD|n, GOLD|amount, GOLDUP|percent|seconds, SUCCESSUP|percent|seconds")
      ->required();
  couponAddCommand->add_option("--uses", a.uses, "how many players may use it (default: any)")
      ->check(CLI::PositiveNumber);
  couponAddCommand->add_option("--expires", a.expires, "last day it works, YYYY-MM-DD (UTC)");
  auto* couponListCommand = coupon->add_subcommand("list", "list coupons");

  auto* game = app.add_subcommand("game", "recommended games")->require_subcommand(1);
  auto* gameAddCommand = game->add_subcommand("add", "add or change a recommended game");
  gameAddCommand->add_option("PACKAGE", a.package)->required();
  gameAddCommand->add_option("NAME", a.name)->required();
  gameAddCommand->add_option("ICON_URL", a.iconUrl)->required();
  gameAddCommand->add_flag("--featured", a.featured, "show it as featured");
  auto* gameListCommand = game->add_subcommand("list", "list recommended games");

  auto* backup = app.add_subcommand("backup", "players' save backups")->require_subcommand(1);
  auto* backupListCommand = backup->add_subcommand("list", "list a player's kept versions");
  backupListCommand->add_option("USER", a.userId)->required();
  auto* backupRestoreCommand =
      backup->add_subcommand("restore", "make a kept version the one the game restores");
  backupRestoreCommand->add_option("USER", a.userId)->required();
  backupRestoreCommand->add_option("VERSION", a.version)->required();

  auto* push = app.add_subcommand("push", "push ids")->require_subcommand(1);
  auto* pushCountCommand = push->add_subcommand("count", "registered devices");

  CLI11_PARSE(app, argc, argv);

  try {
    const auto database = Database::open(a.databaseUrl, 1);
    if (couponAddCommand->parsed()) return couponAdd(*database, a);
    if (couponListCommand->parsed()) return couponList(*database);
    if (gameAddCommand->parsed()) return gameAdd(*database, a);
    if (gameListCommand->parsed()) return gameList(*database);
    if (backupListCommand->parsed()) return backupList(*database, a);
    if (backupRestoreCommand->parsed()) return backupRestore(*database, a);
    if (pushCountCommand->parsed()) return pushCount(*database);
  } catch (const StorageError& error) {
    return fail(fmt::format("database {}: {}", Database::describe(a.databaseUrl), error.what()));
  }
  return fail("nothing to do");
}
