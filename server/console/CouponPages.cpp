// Coupons: made with any reward the game can take, listed with their uses, ended early.
#include <cctype>

#include <fmt/format.h>

#include "server/console/ConsolePages.h"
#include "server/console/Html.h"
#include "server/services/CouponIssue.h"
#include "server/services/ExpiryDate.h"

namespace {

// The first of each pair is both the option's value and the opening part of the reward text; the
// second is only the label shown. rewardText compares the timed kinds by these exact values, so
// renaming one here means changing it there too.
constexpr std::pair<const char*, const char*> kKinds[] = {
    {"GOLD", "Gold"}, {"WORLD", "A world"}, {"GOLDUP", "Gold-up"}, {"SUCCESSUP", "Success-up"}};

// The reward text the game reads ("GOLD|500", "GOLDUP|50|600"...) from the form's fields;
// the coupon issue then checks that the game can take it.
std::string rewardText(const ConsoleRequest& request) {
  const std::string kind = request.formField("kind");
  const std::string amount = request.formField("amount");
  // Only the two timed kinds get a third part: kind GOLDUP, amount 50 and seconds 600 give
  // "GOLDUP|50|600", while for GOLD anything typed under seconds is dropped.
  if (kind == "GOLDUP" || kind == "SUCCESSUP") return kind + "|" + amount + "|" + request.formField("seconds");
  return kind + "|" + amount;
}

// The issue's reason as a sentence of the page.
std::string refusalText(std::string reason) {
  // Needs a reason of at least one character, since front() of an empty string is undefined. The
  // cast to unsigned char is there because toupper is undefined for negative char values.
  reason.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(reason.front())));
  return reason + ".";
}

std::string usesLeft(const CouponStore::Coupon& coupon) {
  // A limit of 0 means no limit, not that nothing is left.
  if (coupon.maxUses == 0) return "unlimited";
  // Held at 0 so that a count above the limit does not show as negative: 5 allowed and 7 used
  // gives 0, not -2.
  return std::to_string(std::max<std::int64_t>(0, coupon.maxUses - coupon.usedCount));
}

// A coupon made with a last day ends at the next midnight (UTC); say that day, as it was
// asked for, rather than the midnight after it.
std::string endText(std::int64_t expiresAt) {
  constexpr std::int64_t kDay = 24 * 60 * 60;
  // An end of 172800 is midnight opening 1970-01-03; taking off a day gives 86400, shown as
  // "through" 1970-01-02. The first ten characters keep the date and drop the time. Any other
  // second of the day is shown as a full moment.
  if (expiresAt % kDay == 0) return "through " + Html::text(formatMoment(expiresAt - kDay).substr(0, 10));
  return Html::moment(expiresAt);
}

std::string createForm(const ConsoleRequest& request) {
  std::string kinds;
  for (const auto& [value, label] : kKinds) kinds += fmt::format("<option value=\"{}\">{}</option>", value, label);
  // The placeholders are numbered because they are not used in argument order: {2}, the code's
  // length limit, comes before {1}, the options. The input names must match the formField calls of
  // rewardText and the POST handler. No earlier input is written back, so the form is blank again
  // after a refusal.
  return fmt::format(
      "<form id=\"coupon-create\" class=\"panel\" method=\"post\" action=\"/coupons\">{0}"
      "<h2>New coupon</h2>"
      "<label>Code <input id=\"code\" name=\"code\" required maxlength=\"{2}\"></label>"
      "<label>Reward <select id=\"kind\" name=\"kind\">{1}</select></label>"
      "<label>Amount <input id=\"amount\" name=\"amount\" required inputmode=\"numeric\" "
      "title=\"gold, a world's number, or a percent\"></label>"
      "<label class=\"timed\">Seconds <input id=\"seconds\" name=\"seconds\" inputmode=\"numeric\"></label>"
      "<label>Players <input id=\"uses\" name=\"uses\" inputmode=\"numeric\" placeholder=\"any number\"></label>"
      "<label>Last day <input id=\"expires\" name=\"expires\" type=\"date\"></label>"
      "<button id=\"coupon-create-button\">Create</button></form>",
      Html::csrf(request), kinds, kCouponCodeCharacters);
}

std::string couponRow(const ConsoleRequest& request, const CouponStore::Coupon& coupon) {
  // The second of the end itself counts as ended, and a coupon without an end does not reach this
  // state. An ended row loses its button but keeps its end date.
  const bool ended = coupon.expiresAt && *coupon.expiresAt <= request.now;
  const std::string end =
      ended ? "<span class=\"ended\">ended</span>"
            : fmt::format("<form class=\"end-coupon\" method=\"post\" action=\"/coupons/end\">{}{}"
                          "<button class=\"danger\">End now</button></form>",
                          Html::csrf(request), Html::hidden("code", coupon.code));
  // The code is escaped for each place it lands in: as an attribute, as text, and for the link
  // first as a query value and then as an attribute. The end cell goes in as it is, because it is
  // already HTML.
  return fmt::format(
      "<tr data-code=\"{0}\"><td class=\"code\">{1}</td><td class=\"reward\">{2}</td>"
      "<td class=\"used\">{3}</td><td class=\"uses-left\">{4}</td><td class=\"expires\">{5}</td>"
      "<td><a class=\"uses\" href=\"/coupons/uses?code={6}\">who used it</a></td><td>{7}</td></tr>",
      Html::attribute(coupon.code), Html::text(coupon.code), Html::text(coupon.reward), coupon.usedCount,
      usesLeft(coupon), coupon.expiresAt ? endText(*coupon.expiresAt) : "never",
      Html::attribute(Html::queryValue(coupon.code)), end);
}

// Serves the plain list as well as refused posts, which pass their own status and sentence; an
// empty refusal shows no error. The list is read again on each call, so it reflects the stores as
// they are after the attempt.
HttpFront::Response couponsPage(const ConsoleRequest& request, const ConsoleStores& stores, int status,
                                const std::string& refusal) {
  std::string rows;
  for (const auto& coupon : stores.coupons.list()) rows += couponRow(request, coupon);
  const std::string body = fmt::format(
      "{}{}{}<table id=\"coupons\"><thead><tr><th>Code</th><th>Reward</th><th>Used</th>"
      "<th>Uses left</th><th>Ends (UTC)</th><th></th><th></th></tr></thead><tbody>{}</tbody></table>",
      Html::notice(request, {{"created", "Coupon {} created."}, {"ended", "Coupon {} ended."}}),
      refusal.empty() ? "" : Html::error(refusal), createForm(request), rows);
  return Html::answer(status, Html::page(request, "coupons", "Coupons", body));
}

}  // namespace

// The handlers keep a reference to stores, not a copy, so stores must outlive the routes they are
// added to.
void addCouponPages(ConsoleRoutes& routes, const ConsoleStores& stores) {
  routes.get("/coupons", [&stores](const ConsoleRequest& request) { return couponsPage(request, stores, 200, ""); });

  routes.post("/coupons", [&stores](const ConsoleRequest& request) {
    const NewCoupon coupon{request.formField("code"), rewardText(request), request.formField("uses"),
                           request.formField("expires")};
    // issueCoupon returns a reason when it refuses and nothing when the coupon is made. A refusal
    // returns here, before the record and the redirect, so only coupons that were made are
    // recorded.
    if (const auto refused = issueCoupon(stores.coupons, coupon, stores.worlds, request.now)) {
      return couponsPage(request, stores, 400, refusalText(*refused));
    }
    stores.record(request, "coupon.create",
                  fmt::format("{} {} uses {} expires {}", coupon.code, coupon.reward,
                              coupon.uses.empty() ? "any" : coupon.uses,
                              coupon.expires.empty() ? "never" : coupon.expires));
    // Redirecting rather than answering with the page means a reload repeats a GET and not the
    // creation. The done value must be one of the keys that couponsPage gives to Html::notice.
    return Html::redirect("/coupons?done=created&subject=" + Html::queryValue(coupon.code));
  });

  routes.post("/coupons/end", [&stores](const ConsoleRequest& request) {
    const std::string code = request.formField("code");
    // A false result becomes a 404 with the list below it, and nothing is recorded.
    if (!stores.coupons.end(code, request.now)) {
      return couponsPage(request, stores, 404, "There is no coupon " + code + ".");
    }
    stores.record(request, "coupon.end", code);
    return Html::redirect("/coupons?done=ended&subject=" + Html::queryValue(code));
  });

  routes.get("/coupons/uses", [&stores](const ConsoleRequest& request) {
    const std::string code = request.queryField("code");
    std::string rows;
    // Only the uses are looked up, not the coupon itself, so an empty list gives a 200 page saying
    // that no one has used it.
    for (const auto& use : stores.coupons.uses(code)) {
      rows += fmt::format("<tr><td class=\"user\">{}</td><td class=\"used-at\">{}</td></tr>", Html::text(use.userId),
                          Html::moment(use.usedAt));
    }
    const std::string body = fmt::format(
        "<p><a href=\"/coupons\">All coupons</a></p><table id=\"coupon-uses\"><thead><tr><th>Player</th>"
        "<th>Used</th></tr></thead><tbody>{}</tbody></table>{}",
        rows, rows.empty() ? "<p class=\"empty\">No one has used it.</p>" : "");
    return Html::answer(200, Html::page(request, "coupons", "Coupon " + code, body));
  });
}
