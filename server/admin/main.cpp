// stovanel-admin: what the people running the game do by hand, on the same database
// stovanel-server uses (SQLite or PostgreSQL): coupons, recommended games, backups and
// push ids, and the operators of the web console. Every change is written to the audit
// log. Lists are printed as tab-separated lines under a header line.
#include <cstdio>
#include <optional>

#include <pwd.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <fmt/format.h>
#include <stovanel/BuildSettings.h>

#include "server/services/ExpiryDate.h"
#include "server/admin/OperatorPassword.h"
#include "server/admin/SavedGameSummary.h"
#include "server/console/OperatorName.h"
#include "server/console/PasswordHash.h"
#include "server/services/CouponIssue.h"
#include "server/services/GameWorlds.h"
#include "server/services/GeneratedCode.h"
#include "server/services/RecommendedGameCheck.h"
#include "server/storage/AuditLog.h"
#include "server/storage/BackupStore.h"
#include "server/storage/Clock.h"
#include "server/storage/CouponStore.h"
#include "server/storage/Database.h"
#include "server/storage/OperatorStore.h"
#include "server/storage/PromoStore.h"
#include "server/storage/PushStore.h"

namespace {

// One struct takes the values of every command: main binds its fields to CLI11 options, and
// parsing fills in the ones the given command uses. A field can serve several commands (name is a
// game's NAME or an operator's NAME), which works because one run carries out one command. Fields
// the command did not set keep the defaults below.
struct Arguments {
  std::string databaseUrl;
  std::string code;
  std::string reward;
  // uses and expires stay as typed, empty when the option is absent; issueCoupon takes them as
  // text and answers with a message when it refuses them.
  std::string uses;
  std::string expires;
  // Optional so that leaving --generate out differs from giving it 0, which main refuses.
  std::optional<std::int64_t> generate;
  // The default is a path fixed when the tool is built; --tables replaces it for one run.
  std::string tablesDir = STOVANEL_BUILT_TABLES;
  std::string package;
  std::string name;
  std::string iconUrl;
  bool featured = false;
  std::string userId;
  std::int64_t version = 0;
};

// Returns the exit code, so a command can end with "return fail(...)". The message goes to
// standard error, which keeps standard output to lists, new codes and confirmations that a script
// may read.
int fail(const std::string& message) {
  std::fprintf(stderr, "stovanel-admin: %s\n", message.c_str());
  return 1;
}

// Changes made here are written to the audit log under the system user who ran the tool.
void audit(Database& database, const std::string& action, const std::string& detail) {
  // getpwuid gives null when the user id has no entry in the user database, as can happen in a
  // container; the number is then logged instead, such as "stovanel-admin:1001". Its result points
  // to storage that a later call may overwrite, so the name is copied at once.
  const passwd* user = getpwuid(getuid());
  const std::string who = "stovanel-admin:" + std::string(user != nullptr ? user->pw_name : std::to_string(getuid()));
  // Callers make their change first and come here only when it was not refused, so refused
  // commands leave no entry.
  AuditLog(database).write({unixNow(), who, action, detail});
}

// Makes one coupon with the code given, or a.generate coupons with random codes. Both ways go
// through issueCoupon, which gives a message when it refuses and nothing when the coupon was
// added. Relies on main having checked that CODE, REWARD and --generate fit together.
int couponAdd(Database& database, const Arguments& a) {
  const GameWorlds worlds = GameWorlds::read(a.tablesDir);
  const CouponStore coupons(database);
  if (!a.generate) {
    if (const auto refused = issueCoupon(coupons, {a.code, a.reward, a.uses, a.expires}, worlds, unixNow())) {
      return fail(*refused);
    }
    audit(database, "coupon.create", fmt::format("{} {}", a.code, a.reward));
    std::printf("added coupon %s\n", a.code.c_str());
    return 0;
  }
  // CODE is then the reward, as the command line has one word fewer.
  const std::string reward = a.reward.empty() ? a.code : a.reward;
  // Each coupon is added, logged and printed before the next is begun, so a refusal part way
  // leaves the earlier ones valid and their codes already printed. If the third of 5 is refused,
  // made is still 2 and the message ends "(2 of 5 made)".
  for (std::int64_t made = 0; made < *a.generate; ++made) {
    const std::string code = GeneratedCode::make();
    if (const auto refused = issueCoupon(coupons, {code, reward, a.uses, a.expires}, worlds, unixNow())) {
      return fail(fmt::format("{} ({} of {} made)", *refused, made, *a.generate));
    }
    audit(database, "coupon.create", fmt::format("{} {}", code, reward));
    std::printf("%s\n", code.c_str());
  }
  return 0;
}

int couponList(Database& database) {
  std::printf("CODE\tREWARD\tUSED\tLIMIT\tEXPIRES\n");
  for (const auto& c : CouponStore(database).list()) {
    // A maxUses of 0 means no limit, so it is shown as "-" rather than as a 0 that would read as
    // no uses left.
    const std::string limit = c.maxUses == 0 ? "-" : std::to_string(c.maxUses);
    const std::string expires = c.expiresAt ? formatMoment(*c.expiresAt) : "-";
    // The cast makes the argument match %lld on every platform, as a 64-bit integer type may be
    // long rather than long long.
    std::printf("%s\t%s\t%lld\t%s\t%s\n", c.code.c_str(), c.reward.c_str(),
                static_cast<long long>(c.usedCount), limit.c_str(), expires.c_str());
  }
  return 0;
}

int gameAdd(Database& database, const Arguments& a) {
  const PromoStore::Game game{a.package, a.name, a.iconUrl, a.featured};
  // Checked before the store is touched, so a refused game is neither saved nor logged.
  if (const auto refusal = recommendedGameRefusal(game)) return fail(*refusal);
  PromoStore(database).addGame(game);
  // The last placeholder has no space before it because " featured" brings its own; a game that is
  // not featured leaves no trailing space in the log.
  audit(database, "game.save", fmt::format("{} {} {}{}", a.package, a.name, a.iconUrl, a.featured ? " featured" : ""));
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
  // The number of versions to keep comes from the database when it has one recorded, and from the
  // build's default only when it has none. Both backup commands get their store here, so they work
  // with the same number.
  const auto kept = BackupStore::keptIn(database);
  return BackupStore(database, kept.value_or(static_cast<std::int64_t>(BuildSettings::ServerKeepBackups)));
}

// Each kept version is summed up by SavedGameSummary, so an operator can tell which one the player
// means before restoring it. A player with no kept versions gets the header line alone and exit
// code 0.
int backupList(Database& database, const Arguments& a) {
  std::printf("VERSION\tSAVED\tCHARACTERS\tGAME\n");
  for (const auto& v : backupsOf(database).list(a.userId)) {
    std::printf("%lld\t%s\t%zu\t%s\n", static_cast<long long>(v.version),
                formatMoment(v.savedAt).c_str(), v.characters, SavedGameSummary::describe(v.data).c_str());
  }
  return 0;
}

// Brings an older version back as the newest one. The restored save gets a version number of its
// own, which restore returns: if it gives 8 for version 3, the output and the log name both, so
// the step can be followed later.
int backupRestore(Database& database, const Arguments& a) {
  const auto restored = backupsOf(database).restore(a.userId, a.version);
  // No value means this player has no such version among those kept; nothing is logged then.
  if (!restored) {
    return fail(fmt::format("{} has no kept version {}", a.userId, a.version));
  }
  audit(database, "backup.restore", fmt::format("{} version {} as version {}", a.userId, a.version, *restored));
  std::printf("version %lld of %s is now the newest, as version %lld\n",
              static_cast<long long>(a.version), a.userId.c_str(),
              static_cast<long long>(*restored));
  return 0;
}

int pushCount(Database& database) {
  std::printf("PLATFORM\tREGION\tDEVICES\n");
  // The sum is printed as a last row with "ALL" as platform and "-" as region, so it has the same
  // three columns as the others. Groups of 3 and 4 devices end in a total of 7, and no groups in
  // 0. A script that adds up the column must leave this row out.
  std::int64_t total = 0;
  for (const auto& c : PushStore(database).count()) {
    std::printf("%s\t%s\t%lld\n", c.platform.c_str(), c.region.c_str(),
                static_cast<long long>(c.devices));
    total += c.devices;
  }
  std::printf("ALL\t-\t%lld\n", static_cast<long long>(total));
  return 0;
}

int operatorAdd(Database& database, const Arguments& a) {
  // The name is checked before the password is asked for, so nobody types a password twice for a
  // name that cannot be used.
  if (const auto refused = OperatorName::refusal(a.name)) return fail(*refused);
  const auto given = OperatorPassword::read(a.name);
  if (!given.password) return fail(given.error);
  // Only the hash made from the password goes to the store. A false result is reported as a name
  // already taken, and neither the log entry nor the confirmation follows.
  if (!OperatorStore(database).add(a.name, PasswordHash::make(*given.password), unixNow())) {
    return fail(fmt::format("operator {} exists already", a.name));
  }
  audit(database, "operator.add", a.name);
  std::printf("added operator %s\n", a.name.c_str());
  return 0;
}

int operatorRemove(Database& database, const Arguments& a) {
  // A false result means no operator had this name, so a mistyped name ends with exit code 1 and
  // no log entry.
  if (!OperatorStore(database).remove(a.name)) return fail(fmt::format("there is no operator {}", a.name));
  audit(database, "operator.remove", a.name);
  std::printf("removed operator %s; their sign-ins have ended\n", a.name.c_str());
  return 0;
}

int operatorList(Database& database) {
  std::printf("NAME\tADDED\n");
  for (const auto& o : OperatorStore(database).list()) {
    std::printf("%s\t%s\n", o.name.c_str(), formatMoment(o.createdAt).c_str());
  }
  return 0;
}

}  // namespace

// Declares the commands, lets CLI11 fill in the arguments, then opens the database and runs the
// one command that was parsed. A new command needs both its declaration above the parse and its
// branch in the chain below it.
int main(int argc, char** argv) {
  Arguments a;
  CLI::App app{"stovanel-admin: coupons, recommended games, backups, push ids and console operators"};
  // The environment variable also satisfies required(); a --db on the command line wins over it.
  app.add_option("--db", a.databaseUrl, "sqlite:PATH or a postgresql:// URL")
      ->required()
      ->envname("STOVANEL_DB");
  // Exactly one command is needed here and again inside each group, so "coupon" without "add" or
  // "list" is already refused while parsing.
  app.require_subcommand(1);
  // Options of the whole tool may also follow its commands.
  app.fallthrough();

  auto* coupon = app.add_subcommand("coupon", "coupon codes")->require_subcommand(1);
  auto* couponAddCommand = coupon->add_subcommand(
      "add", "add a coupon: CODE REWARD, or REWARD alone with --generate N, which prints the codes made");
  couponAddCommand->add_option("CODE", a.code, "up to 24 characters, as the game's coupon field takes")->required();
  // Not marked required, because with --generate the only word given is the reward and CLI11 puts
  // it in CODE. The checks after parsing decide whether a missing REWARD is an error.
  couponAddCommand->add_option("REWARD", a.reward, "WORLD|n, GOLD|amount, GOLDUP|percent|seconds, SUCCESSUP|percent|seconds");
  couponAddCommand->add_option("--uses", a.uses, "how many players may use it, 1 or more (default: any)");
  couponAddCommand->add_option("--expires", a.expires, "last day it works, YYYY-MM-DD (UTC)");
  couponAddCommand->add_option("--generate", a.generate,
                               "make N coupons of random codes for players to type, one per line");
  couponAddCommand->add_option("--tables", a.tablesDir, "the game's built data tables, for its worlds")
      ->capture_default_str();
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

  auto* operators = app.add_subcommand("operator", "who may sign in to the operators' console")
                       ->require_subcommand(1);
  auto* operatorAddCommand = operators->add_subcommand(
      "add", "add an operator; the password is asked for, or read as one line from standard input");
  operatorAddCommand->add_option("NAME", a.name)->required();
  auto* operatorRemoveCommand =
      operators->add_subcommand("remove", "remove an operator and end their sign-ins");
  operatorRemoveCommand->add_option("NAME", a.name)->required();
  auto* operatorListCommand = operators->add_subcommand("list", "list operators");

  // On a parse error or a request for help, this macro prints the text and returns from main, so
  // the database is not opened for either.
  CLI11_PARSE(app, argc, argv);

  try {
    const auto database = Database::open(a.databaseUrl, 1);
    if (couponAddCommand->parsed()) {
      // These three checks cover what the option declarations cannot express. "coupon add GOLD|500
      // --generate 3" passes with the reward in a.code and a.reward empty, while "coupon add ABC"
      // stops at the first check. After them, a.generate is either absent or at least 1.
      if (!a.generate && a.reward.empty()) return fail("coupon add needs CODE and REWARD, or REWARD and --generate N");
      if (a.generate && !a.reward.empty()) return fail("with --generate the codes are made: give the REWARD alone");
      if (a.generate && *a.generate < 1) return fail("--generate makes 1 or more coupons");
      return couponAdd(*database, a);
    }
    if (couponListCommand->parsed()) return couponList(*database);
    if (gameAddCommand->parsed()) return gameAdd(*database, a);
    if (gameListCommand->parsed()) return gameList(*database);
    if (backupListCommand->parsed()) return backupList(*database, a);
    if (backupRestoreCommand->parsed()) return backupRestore(*database, a);
    if (pushCountCommand->parsed()) return pushCount(*database);
    if (operatorAddCommand->parsed()) return operatorAdd(*database, a);
    if (operatorRemoveCommand->parsed()) return operatorRemove(*database, a);
    if (operatorListCommand->parsed()) return operatorList(*database);
  } catch (const StorageError& error) {
    return fail(fmt::format("database {}: {}", Database::describe(a.databaseUrl), error.what()));
  }
  // CLI11 refuses a command line without a command, so this is reached only when a command was
  // declared above but has no branch in the chain.
  return fail("nothing to do");
}
