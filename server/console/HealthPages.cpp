// The server's health: the figures an operator reads, refreshed by the page's script every
// second, and the same figures in Prometheus's text format for a monitoring system.
#include <fmt/format.h>

#include "server/console/ConsolePages.h"
#include "server/console/Html.h"
#include "server/metrics/HealthFigures.h"
#include "server/metrics/PrometheusText.h"

namespace {
constexpr const char* kExpositionType = "text/plain; version=0.0.4; charset=utf-8";
}  // namespace

void addHealthPages(ConsoleRoutes& routes, const ConsoleStores& stores, const ServerMetrics& metrics) {
  routes.get("/health", [&stores, &metrics](const ConsoleRequest& request) {
    std::string figures;
    for (const auto& figure : shownFigures(gatherHealth(metrics, stores.database))) {
      figures += fmt::format("<div><dt>{}</dt><dd data-figure=\"{}\">{}</dd></div>", Html::text(figure.label),
                             Html::attribute(figure.name), Html::text(figure.text));
    }
    const std::string body = fmt::format(
        "<p>Rates and latency over the last minute of the game's port; failures and refused coupon tries "
        "since the server started.</p><dl id=\"health\">{}</dl>",
        figures);
    return Html::answer(200, Html::page(request, "health", "Health", body));
  });
  routes.get(
      "/metrics",
      [&stores, &metrics](const ConsoleRequest&) {
        return HttpFront::Response{200, kExpositionType, prometheusText(metrics, stores.database), false, {}};
      },
      ConsoleRoutes::Access::Anyone);
}
