/*
 * Carries a console session over one HTTP client: get and post send the stored cookies and update
 * them from the answer, so a sign-in holds for the requests after it. A submit joins the two,
 * reading a page for its token before it posts, and signing in is such a submit.
 */
#include "ConsoleClient.h"

#include <regex>

ConsoleClient::ConsoleClient(int port) : http_("127.0.0.1", port) {
  http_.set_read_timeout(20, 0);
  http_.set_follow_location(false);
}

httplib::Result ConsoleClient::get(const std::string& path) {
  auto result = http_.Get(path, cookies());
  keepCookies(result);
  return result;
}

httplib::Result ConsoleClient::post(const std::string& path, const httplib::Params& form) {
  auto result = http_.Post(path, cookies(), form);
  keepCookies(result);
  return result;
}

httplib::Result ConsoleClient::submit(const std::string& page, const std::string& path,
                                      httplib::Params form) {
  // The page comes first for its cookies as well as its token, since get stores them before the
  // post sends them. Without an answer the token is posted empty.
  const auto shown = get(page);
  form.emplace("csrf", shown ? csrfOf(shown->body) : std::string());
  return post(path, form);
}

httplib::Result ConsoleClient::signIn(const std::string& name, const std::string& password) {
  return submit("/signin", "/signin", {{"name", name}, {"password", password}});
}

bool ConsoleClient::signedIn() {
  // As redirects are not followed, being sent to sign in shows as its own status and not as the
  // sign-in page's 200.
  const auto page = get("/coupons");
  return page && page->status == 200;
}

std::string ConsoleClient::csrfOf(const std::string& page) {
  static const std::regex field(R"(<input[^>]*name=["']?csrf["']?[^>]*>)", std::regex::icase);
  static const std::regex value(R"(value=["']?([^"'\s>]*))", std::regex::icase);
  std::smatch input, token;
  // The whole tag is found first and its value inside it, so the two attributes may come in either
  // order.
  if (!std::regex_search(page, input, field)) return {};
  const std::string tag = input.str();
  return std::regex_search(tag, token, value) ? token[1].str() : std::string();
}

std::string ConsoleClient::textOf(const std::string& page, const std::string& id) {
  const std::regex element("<(\\w+)[^>]*id=[\"']?" + id + "[\"']?[^>]*>([\\s\\S]*?)</\\1>");
  std::smatch found;
  return std::regex_search(page, found, element) ? found[2].str() : std::string();
}

void ConsoleClient::keepCookies(const httplib::Result& result) {
  if (!result) return;
  const auto [first, last] = result->headers.equal_range("Set-Cookie");
  for (auto header = first; header != last; ++header) {
    const std::string& cookie = header->second;
    const auto equals = cookie.find('=');
    if (equals == std::string::npos) continue;
    const auto end = cookie.find(';');
    const std::string name = cookie.substr(0, equals);
    // In "a=b; Path=/" the '=' is at 1 and the ';' at 3, so one character is taken. With no ';'
    // the count is npos, which takes the rest.
    const std::string value = cookie.substr(equals + 1, end == std::string::npos ? end : end - equals - 1);
    // A cookie set empty or already expired is the console ending it.
    const bool ended = value.empty() || cookie.find("Max-Age=0") != std::string::npos;
    if (ended) {
      cookies_.erase(name);
    } else {
      cookies_[name] = value;
    }
  }
}

httplib::Headers ConsoleClient::cookies() const {
  std::string joined;
  for (const auto& [name, value] : cookies_) {
    if (!joined.empty()) joined += "; ";
    joined += name + "=" + value;
  }
  return joined.empty() ? httplib::Headers{} : httplib::Headers{{"Cookie", joined}};
}
