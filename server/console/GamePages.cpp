// The recommended games the cross-promotion service lists: added, changed, featured,
// removed, each with its icon.
#include <fmt/format.h>

#include "server/console/ConsolePages.h"
#include "server/console/Html.h"
#include "server/services/RecommendedGameCheck.h"

namespace {

// Gives the table cell for one icon. The address is checked before it is written because
// attribute() escapes markup characters but leaves the scheme of an address as it stands. An
// address that fails the check, an icon field left blank for instance, shows the placeholder text.
std::string icon(const std::string& url) {
  if (!isWebAddress(url)) return "<span class=\"no-icon\">no icon</span>";
  // The browser fetches the icon straight from its host, and no-referrer keeps the console's own
  // address out of that request. The empty alt marks the picture as decoration, since the name
  // stands in the same row.
  return fmt::format("<img class=\"icon\" src=\"{}\" alt=\"\" width=\"48\" height=\"48\" referrerpolicy=\"no-referrer\">",
                     Html::attribute(url));
}

// One form serves adding and changing: a game with an empty package gets the heading "Add a game",
// and one with a package gets "Change" and its escaped name. A browser sends nothing for an
// unticked checkbox, so the POST handler reads a missing `featured` field as not featured.
std::string editForm(const ConsoleRequest& request, const PromoStore::Game& game) {
  return fmt::format(
      "<form id=\"game-edit\" class=\"panel\" method=\"post\" action=\"/games\">{}"
      "<h2>{}</h2>"
      "<label>Package <input id=\"package\" name=\"package\" required value=\"{}\"></label>"
      "<label>Name <input id=\"game-name\" name=\"name\" required value=\"{}\"></label>"
      "<label>Icon address <input id=\"icon-url\" name=\"icon_url\" type=\"url\" required value=\"{}\"></label>"
      "<label class=\"check\"><input id=\"featured\" name=\"featured\" type=\"checkbox\" value=\"1\"{}> Featured</label>"
      "<button id=\"game-save-button\">Save</button></form>",
      Html::csrf(request), game.package.empty() ? "Add a game" : "Change " + Html::text(game.package),
      Html::attribute(game.package), Html::attribute(game.name), Html::attribute(game.iconUrl),
      game.featured ? " checked" : "");
}

// Builds one table row with two separate forms, one to feature and one to remove. The placeholders
// are numbered because the form token {6} and the hidden package {7} are written into both forms.
// The hidden `featured` field holds the state to change to, not the present one: a featured game
// sends "0" and its button reads "Unfeature". In the edit link the package is encoded for the URL
// first and then escaped for the attribute.
std::string gameRow(const ConsoleRequest& request, const PromoStore::Game& game) {
  return fmt::format(
      "<tr data-package=\"{0}\"><td>{1}</td><td class=\"package\">{2}</td><td class=\"name\">{3}</td>"
      "<td class=\"featured\">{4}</td><td><a class=\"edit\" href=\"/games?edit={5}\">edit</a></td>"
      "<td><form class=\"feature-game\" method=\"post\" action=\"/games/feature\">{6}{7}{8}<button>{9}</button></form></td>"
      "<td><form class=\"remove-game\" method=\"post\" action=\"/games/remove\">{6}{7}"
      "<button class=\"danger\">Remove</button></form></td></tr>",
      Html::attribute(game.package), icon(game.iconUrl), Html::text(game.package), Html::text(game.name),
      game.featured ? "yes" : "no", Html::attribute(Html::queryValue(game.package)), Html::csrf(request),
      Html::hidden("package", game.package), Html::hidden("featured", game.featured ? "0" : "1"),
      game.featured ? "Unfeature" : "Feature");
}

// Draws the whole page for the plain view and for refused changes alike. A refusal comes with its
// own status and text, and `editing` is what the form starts with, so a caller can hand back what
// the operator typed.
HttpFront::Response gamesPage(const ConsoleRequest& request, const ConsoleStores& stores, int status,
                              const std::string& refusal, const PromoStore::Game& editing) {
  const auto games = stores.games.listGames();
  // The form shows `editing` unless the `edit` query field names a listed game, whose stored
  // values then replace it. An unknown package leaves the form as it was. The form posts to
  // "/games" without a query, so a refused entry keeps its typed values.
  PromoStore::Game shown = editing;
  if (const std::string edit = request.queryField("edit"); !edit.empty()) {
    for (const auto& game : games) {
      if (game.package == edit) shown = game;
    }
  }
  std::string rows;
  for (const auto& game : games) rows += gameRow(request, game);
  const std::string body = fmt::format(
      "{}{}{}<table id=\"games\"><thead><tr><th>Icon</th><th>Package</th><th>Name</th><th>Featured</th>"
      "<th></th><th></th><th></th></tr></thead><tbody>{}</tbody></table>",
      Html::notice(request, {{"saved", "{} saved."}, {"featured", "{} is featured."},
                             {"unfeatured", "{} is no longer featured."}, {"removed", "{} removed."}}),
      refusal.empty() ? "" : Html::error(refusal), editForm(request, shown), rows);
  return Html::answer(status, Html::page(request, "games", "Recommended games", body));
}

}  // namespace

// The handlers keep a reference to the stores, so the stores must outlive the routes. Each
// successful change is stored, then recorded, then answered with a redirect whose `done` key must
// be one of those gamesPage() gives to notice(); with another key the page would show no message.
void addGamePages(ConsoleRoutes& routes, const ConsoleStores& stores) {
  routes.get("/games", [&stores](const ConsoleRequest& request) { return gamesPage(request, stores, 200, "", {}); });

  routes.post("/games", [&stores](const ConsoleRequest& request) {
    const PromoStore::Game game{request.formField("package"), request.formField("name"),
                                request.formField("icon_url"), !request.formField("featured").empty()};
    // A refused game comes back in the form with status 400 before anything is stored or recorded.
    if (const auto refusal = recommendedGameRefusal(game)) return gamesPage(request, stores, 400, *refusal, game);
    stores.games.addGame(game);
    stores.record(request, "game.save",
                  fmt::format("{} {} {}{}", game.package, game.name, game.iconUrl, game.featured ? " featured" : ""));
    return Html::redirect("/games?done=saved&subject=" + Html::queryValue(game.package));
  });

  routes.post("/games/feature", [&stores](const ConsoleRequest& request) {
    const std::string package = request.formField("package");
    // Only "1" features a game; a missing field or another value counts as a request to unfeature
    // it.
    const bool featured = request.formField("featured") == "1";
    // A false result is answered as an unknown package. Returning here keeps the record free of
    // changes that were not made.
    if (!stores.games.setFeatured(package, featured)) {
      return gamesPage(request, stores, 404, "There is no game " + package + ".", {});
    }
    stores.record(request, featured ? "game.feature" : "game.unfeature", package);
    return Html::redirect(std::string("/games?done=") + (featured ? "featured" : "unfeatured") +
                          "&subject=" + Html::queryValue(package));
  });

  routes.post("/games/remove", [&stores](const ConsoleRequest& request) {
    const std::string package = request.formField("package");
    // As with featuring, a package the store does not remove gives a 404 and leaves no record.
    if (!stores.games.removeGame(package)) {
      return gamesPage(request, stores, 404, "There is no game " + package + ".", {});
    }
    stores.record(request, "game.remove", package);
    return Html::redirect("/games?done=removed&subject=" + Html::queryValue(package));
  });
}
