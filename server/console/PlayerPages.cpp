// Players' backups: the kept versions of one player, a version beside the newest, and
// restoring a version (it becomes the newest, which the game's next restore loads).
#include <charconv>

#include <fmt/format.h>

#include "server/console/ConsolePages.h"
#include "server/console/Html.h"

namespace {

std::string lookupForm(const std::string& user) {
  return fmt::format(
      "<form id=\"player-lookup\" class=\"panel\" method=\"get\" action=\"/players\">"
      "<label>Player id <input id=\"user\" name=\"user\" required value=\"{}\"></label>"
      "<button id=\"player-lookup-button\">Look up</button></form>",
      Html::attribute(user));
}

std::string versionRow(const ConsoleRequest& request, const std::string& user, const BackupStore::Version& version,
                       bool newest) {
  const std::string restore =
      newest ? "<span class=\"newest\">newest</span>"
             : fmt::format("<form class=\"restore\" method=\"post\" action=\"/players/restore\">{}{}{}"
                           "<button>Restore…</button></form>",
                           Html::csrf(request), Html::hidden("user", user),
                           Html::hidden("version", std::to_string(version.version)));
  return fmt::format(
      "<tr data-version=\"{0}\"><td class=\"version\">{0}</td><td class=\"saved-at\">{1}</td>"
      "<td class=\"size\">{2}</td><td><a class=\"show\" href=\"/players/version?user={3}&amp;version={0}\">show</a></td>"
      "<td>{4}</td></tr>",
      version.version, Html::moment(version.savedAt), version.characters,
      Html::attribute(Html::queryValue(user)), restore);
}

HttpFront::Response playersPage(const ConsoleRequest& request, const ConsoleStores& stores, int status,
                                const std::string& user, const std::string& refusal) {
  std::string body = Html::notice(request, {{"restored", "Version {} is now the newest."}});
  if (!refusal.empty()) body += Html::error(refusal);
  body += lookupForm(user);
  if (!user.empty()) {
    const auto versions = stores.backups.list(user);
    std::string rows;
    for (std::size_t i = 0; i < versions.size(); ++i) rows += versionRow(request, user, versions[i], i == 0);
    body += versions.empty()
                ? fmt::format("<p class=\"empty\">No saves are kept for {}.</p>", Html::text(user))
                : fmt::format("<table id=\"versions\"><thead><tr><th>Version</th><th>Saved</th>"
                              "<th>Characters</th><th></th><th></th></tr></thead><tbody>{}</tbody></table>",
                              rows);
  }
  return Html::answer(status, Html::page(request, "players", "Players", body));
}

std::optional<std::int64_t> versionNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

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

}  // namespace

void addPlayerPages(ConsoleRoutes& routes, const ConsoleStores& stores) {
  routes.get("/players", [&stores](const ConsoleRequest& request) {
    return playersPage(request, stores, 200, request.queryField("user"), "");
  });

  routes.post("/players/restore", [&stores](const ConsoleRequest& request) {
    const std::string user = request.formField("user");
    const auto version = versionNumber(request.formField("version"));
    if (!version) return playersPage(request, stores, 400, user, "That is not a version number.");
    if (request.formField("confirm") != "yes") return confirmRestore(request, user, *version);
    const auto restored = stores.backups.restore(user, *version);
    if (!restored) {
      return playersPage(request, stores, 404, user, fmt::format("Version {} of {} is not kept.", *version, user));
    }
    stores.record(request, "backup.restore", fmt::format("{} version {} as version {}", user, *version, *restored));
    return Html::redirect(fmt::format("/players?user={}&done=restored&subject={}", Html::queryValue(user), *version));
  });
}
