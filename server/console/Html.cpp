/*
 * Assembles the console's pages and HTTP answers from strings. Plain values are escaped where they
 * are written, while a page's `body` is inserted as it comes, so whoever builds a body must escape
 * its values first. A finished page goes through answer() to become a response. A change instead
 * ends in redirect() to an address with `done` and `subject` fields, and the page at that address
 * turns them into a message with notice().
 */
#include "server/console/Html.h"

#include <fmt/format.h>

#include "server/services/ExpiryDate.h"

namespace {

// Each key is at once the section's path, part of its link's id and the value a caller passes to
// page() as `section`, so changing one means changing its route and callers too. The links appear
// in this order.
constexpr std::pair<const char*, const char*> kSections[] = {
    {"coupons", "Coupons"}, {"games", "Recommended games"}, {"players", "Players"},
    {"health", "Health"},   {"audit", "Audit log"},
};

// Escapes the title itself, so callers pass plain text. The script is deferred and so runs once
// the document has been parsed.
std::string head(std::string_view title) {
  return fmt::format(
      "<!doctype html>\n<html lang=\"en\"><head><meta charset=\"utf-8\">"
      "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\">"
      "<title>{} · Stovanel console</title><link rel=\"stylesheet\" href=\"/console.css\">"
      "<script src=\"/console.js\" defer></script></head>",
      Html::text(title));
}

}  // namespace

namespace Html {

// Works in one pass, so the ampersands it adds are not escaped again, but running it on its own
// result would show the entities to the reader. Both kinds of quote are replaced, which is why
// attribute() can use the same function.
std::string text(std::string_view value) {
  std::string escaped;
  escaped.reserve(value.size());
  for (const char c : value) {
    switch (c) {
      case '&': escaped += "&amp;"; break;
      case '<': escaped += "&lt;"; break;
      case '>': escaped += "&gt;"; break;
      case '"': escaped += "&quot;"; break;
      case '\'': escaped += "&#39;"; break;
      default: escaped += c;
    }
  }
  return escaped;
}

// Encodes for a URL, not for HTML: a link written into a page still needs attribute() around the
// result, while a Location header takes it as it is.
std::string queryValue(const std::string& value) { return httplib::detail::encode_query_param(value); }

std::string moment(std::int64_t unixSeconds) { return text(formatMoment(unixSeconds)); }

std::string hidden(const std::string& name, const std::string& value) {
  return fmt::format("<input type=\"hidden\" name=\"{}\" value=\"{}\">", attribute(name), attribute(value));
}

std::string csrf(const ConsoleRequest& request) { return hidden("csrf", request.csrf()); }

std::string notice(const ConsoleRequest& request,
                   std::initializer_list<std::pair<const char*, const char*>> texts) {
  const std::string done = request.queryField("done");
  // The first key equal to `done` wins; an absent or unknown one gives an empty string. The format
  // string comes from the caller's list and the request supplies only the argument, so braces in a
  // subject are plain text. Escaping follows the substitution: "{} saved." with subject "a<b" is
  // first "a<b saved." and then escaped whole.
  for (const auto& [key, message] : texts) {
    if (done != key) continue;
    return fmt::format("<p id=\"notice\">{}</p>",
                       text(fmt::format(fmt::runtime(message), request.queryField("subject"))));
  }
  return {};
}

std::string error(const std::string& message) {
  return fmt::format("<p id=\"error\" role=\"alert\">{}</p>", text(message));
}

// The link whose key equals `section` is marked as the current page; a section outside the list
// marks none. The sign-out button is a form of its own and carries the form token like the others.
std::string page(const ConsoleRequest& request, std::string_view section, std::string_view title,
                 std::string_view body) {
  std::string nav;
  for (const auto& [key, label] : kSections) {
    nav += fmt::format("<a id=\"nav-{0}\" href=\"/{0}\"{1}>{2}</a>", key,
                       section == key ? " aria-current=\"page\"" : "", label);
  }
  return fmt::format(
      "{}<body><header><span class=\"brand\">Stovanel console</span><nav>{}</nav>"
      "<span class=\"who\">{}</span><form id=\"signout\" method=\"post\" action=\"/signout\">{}"
      "<button id=\"signout-button\">Sign out</button></form></header>"
      "<main><h1>{}</h1>{}</main></body></html>\n",
      head(title), nav, text(request.operatorName()), csrf(request), text(title), body);
}

std::string plainPage(std::string_view title, std::string_view body) {
  return fmt::format("{}<body class=\"plain\"><main><h1>{}</h1>{}</main></body></html>\n", head(title),
                     text(title), body);
}

HttpFront::Response answer(int status, std::string html) {
  return {status, "text/html; charset=utf-8", std::move(html), false, {}};
}

// Status 303 makes the browser fetch the new address with GET, so reloading the page it lands on
// does not send the form again. The location is used as given, so callers encode the values in it.
HttpFront::Response redirect(const std::string& location) {
  HttpFront::Response response{303, "text/plain; charset=utf-8", "See Other", false, {}};
  response.headers.emplace_back("Location", location);
  return response;
}

}  // namespace Html
