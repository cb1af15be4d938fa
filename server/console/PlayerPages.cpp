// Players' backups: the kept versions of one player, a version beside the newest, and
// restoring a version (it becomes the newest, which the game's next restore loads).
#include <fmt/format.h>

#include "core/SavedGame.h"
#include "server/console/ConsolePages.h"
#include "server/console/Html.h"
#include "server/console/SavedGameComparison.h"

namespace {

// Uses GET, so the looked-up player stands in the address as `user`, the same form of address the
// links and redirects here use.
std::string lookupForm(const std::string& user) {
  return fmt::format(
      "<form id=\"player-lookup\" class=\"panel\" method=\"get\" action=\"/players\">"
      "<label>Player id <input id=\"user\" name=\"user\" required value=\"{}\"></label>"
      "<button id=\"player-lookup-button\">Look up</button></form>",
      Html::attribute(user));
}

// The newest version gets a label in place of a restore form. The form of an older one carries no
// `confirm` field, so pressing its button leads to the confirmation page and does not restore yet.
std::string versionRow(const ConsoleRequest& request, const std::string& user, const BackupStore::Version& version,
                       bool newest) {
  const std::string restore =
      newest ? "<span class=\"newest\">newest</span>"
             : fmt::format("<form class=\"restore\" method=\"post\" action=\"/players/restore\">{}{}{}"
                           "<button>Restore…</button></form>",
                           Html::csrf(request), Html::hidden("user", user),
                           Html::hidden("version", std::to_string(version.version)));
  // The player id is encoded for the query and then escaped for the attribute, so an id holding
  // "&" stays one value and cannot be taken for a further field.
  return fmt::format(
      "<tr data-version=\"{0}\"><td class=\"version\">{0}</td><td class=\"saved-at\">{1}</td>"
      "<td class=\"size\">{2}</td><td><a class=\"show\" href=\"/players/version?user={3}&amp;version={0}\">show</a></td>"
      "<td>{4}</td></tr>",
      version.version, Html::moment(version.savedAt), version.characters,
      Html::attribute(Html::queryValue(user)), restore);
}

// Draws the lookup form and, once a user is given, that player's versions or a line saying none
// are kept. Refused requests end here too, with their status and text above the form, so the
// operator can carry on from the same page.
HttpFront::Response playersPage(const ConsoleRequest& request, const ConsoleStores& stores, int status,
                                const std::string& user, const std::string& refusal) {
  std::string body = Html::notice(request, {{"restored", "Version {} is now the newest."}});
  if (!refusal.empty()) body += Html::error(refusal);
  body += lookupForm(user);
  if (!user.empty()) {
    const auto versions = stores.backups.list(user);
    std::string rows;
    // The first entry is taken as the newest, so this relies on the store listing versions from
    // newest to oldest. versionPage() relies on the same order when it takes front().
    for (std::size_t i = 0; i < versions.size(); ++i) rows += versionRow(request, user, versions[i], i == 0);
    body += versions.empty()
                ? fmt::format("<p class=\"empty\">No saves are kept for {}.</p>", Html::text(user))
                : fmt::format("<table id=\"versions\"><thead><tr><th>Version</th><th>Saved</th>"
                              "<th>Characters</th><th></th><th></th></tr></thead><tbody>{}</tbody></table>",
                              rows);
  }
  return Html::answer(status, Html::page(request, "players", "Players", body));
}

// Changes nothing: it shows what will happen and offers a form that posts the same user and
// version to the same path, now with `confirm` set to "yes". Whether the version is kept is not
// looked up here; the second post finds that out when it restores.
HttpFront::Response confirmRestore(const ConsoleRequest& request, const std::string& user, std::int64_t version) {
  const std::string body = fmt::format(
      "<p>Version {0} of <strong>{1}</strong> will become the newest; the game's next restore on that "
      "player's device loads it. The versions now kept stay as they are, except the oldest, which makes "
      "room.</p><form id=\"restore-confirm\" class=\"panel\" method=\"post\" action=\"/players/restore\">{2}{3}{4}{5}"
      "<button id=\"restore-confirm-button\" class=\"danger\">Restore version {0}</button> "
      "<a href=\"/players?user={6}\">Cancel</a></form>",
      version, Html::text(user), Html::csrf(request), Html::hidden("user", user),
      Html::hidden("version", std::to_string(version)), Html::hidden("confirm", "yes"),
      Html::attribute(Html::queryValue(user)));
  return Html::answer(200, Html::page(request, "players", "Restore a version", body));
}

// The `differs` class marks a row whose two sides read differently; both texts arrive ready from
// compare() and are escaped here.
std::string comparisonRow(const SavedGameRow& row) {
  return fmt::format(
      "<tr data-field=\"{0}\"{1}><td class=\"field\">{2}</td><td class=\"this\">{3}</td>"
      "<td class=\"newest\">{4}</td></tr>",
      Html::attribute(row.field), row.differs ? " class=\"differs\"" : "", Html::text(row.field),
      Html::text(row.version), Html::text(row.newest));
}

// A kept version read out beside the newest, the fields that differ marked.
HttpFront::Response versionPage(const ConsoleRequest& request, const ConsoleStores& stores) {
  const std::string user = request.queryField("user");
  // A version field that is no whole number matches nothing in the loop, so it ends in the same
  // 404 as a version that is not kept. The refusal quotes the field as it was sent.
  const auto number = wholeNumber(request.queryField("version"));
  const auto versions = stores.backups.list(user);
  // Points into `versions`, so that list must stay alive and unchanged until the page is built.
  const BackupStore::Version* shown = nullptr;
  for (const auto& version : versions) {
    if (number && version.version == *number) shown = &version;
  }
  if (shown == nullptr) {
    return playersPage(request, stores, 404, user,
                       fmt::format("Version {} of {} is not kept.", request.queryField("version"), user));
  }
  // A version was found above, so the list is not empty and front() is valid. If the version shown
  // is itself the newest, both columns come from the same save.
  const BackupStore::Version& newest = versions.front();
  const auto reading = SavedGameReading::read(shown->data);
  const auto newestReading = SavedGameReading::read(newest.data);
  std::string rows;
  // A save that cannot be read is passed on without a game, and its column then shows every field
  // as missing. The page is still drawn with status 200, and the messages below say which side
  // failed and why.
  for (const auto& row : SavedGameComparison::compare(reading.game, newestReading.game)) rows += comparisonRow(row);
  std::string unreadable;
  if (!reading.game) unreadable += Html::error(fmt::format("Version {} is not a saved game: {}.", shown->version, reading.error));
  if (!newestReading.game) {
    unreadable += Html::error(fmt::format("The newest version is not a saved game: {}.", newestReading.error));
  }
  const std::string body = fmt::format(
      "<p><a href=\"/players?user={0}\">All versions of {1}</a></p>{2}"
      "<table id=\"save-compare\"><thead><tr><th>Field</th><th>Version {3}, saved {4}</th>"
      "<th>Newest, version {5}, saved {6}</th></tr></thead><tbody>{7}</tbody></table>",
      Html::attribute(Html::queryValue(user)), Html::text(user), unreadable, shown->version,
      Html::moment(shown->savedAt), newest.version, Html::moment(newest.savedAt), rows);
  return Html::answer(200, Html::page(request, "players", fmt::format("{}, version {}", user, shown->version), body));
}

}  // namespace

void addPlayerPages(ConsoleRoutes& routes, const ConsoleStores& stores) {
  routes.get("/players", [&stores](const ConsoleRequest& request) {
    return playersPage(request, stores, 200, request.queryField("user"), "");
  });

  routes.get("/players/version", [&stores](const ConsoleRequest& request) { return versionPage(request, stores); });

  // Handles both steps of a restore. The number is checked first, then the confirmation, and the
  // store is touched only when both are there; thus the first post gives the confirmation page and
  // the second, with `confirm` as "yes", restores.
  routes.post("/players/restore", [&stores](const ConsoleRequest& request) {
    const std::string user = request.formField("user");
    const auto version = wholeNumber(request.formField("version"));
    if (!version) return playersPage(request, stores, 400, user, "That is not a version number.");
    if (request.formField("confirm") != "yes") return confirmRestore(request, user, *version);
    // Gives the number the restored save now has, or nothing when the version is not kept, which
    // may happen if it was dropped between the two posts.
    const auto restored = stores.backups.restore(user, *version);
    if (!restored) {
      return playersPage(request, stores, 404, user, fmt::format("Version {} of {} is not kept.", *version, user));
    }
    // Records both numbers: restoring version 3 of p1, when the store returns 8, is written as "p1
    // version 3 as version 8".
    stores.record(request, "backup.restore", fmt::format("{} version {} as version {}", user, *version, *restored));
    // The subject is the version the operator chose, not its new number, so the notice reads
    // "Version 3 is now the newest." for that example.
    return Html::redirect(fmt::format("/players?user={}&done=restored&subject={}", Html::queryValue(user), *version));
  });
}
