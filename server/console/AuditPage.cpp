// The audit log, newest first.
#include <fmt/format.h>

#include "server/console/ConsolePages.h"
#include "server/console/Html.h"

namespace {
// Both the limit of the query and the number in the page's sentence, so the two can't drift apart.
// A shorter log still reads "The newest 500 changes".
constexpr std::size_t kShown = 500;
}  // namespace

void addAuditPage(ConsoleRoutes& routes, const ConsoleStores& stores) {
  routes.get("/audit", [&stores](const ConsoleRequest& request) {
    std::string rows;
    for (const auto& entry : stores.audit.newest(kShown)) {
      // Every stored text is escaped here, since a detail can hold what was typed into a form,
      // such as a coupon's code.
      rows += fmt::format(
          "<tr><td class=\"at\">{}</td><td class=\"operator\">{}</td><td class=\"action\">{}</td>"
          "<td class=\"detail\">{}</td></tr>",
          Html::moment(entry.at), Html::text(entry.operatorName), Html::text(entry.action), Html::text(entry.detail));
    }
    const std::string body = fmt::format(
        "<p>The newest {} changes, newest first.</p><table id=\"audit\"><thead><tr><th>When</th><th>Who</th>"
        "<th>What</th><th>Detail</th></tr></thead><tbody>{}</tbody></table>",
        kShown, rows);
    return Html::answer(200, Html::page(request, "audit", "Audit log", body));
  });
}
