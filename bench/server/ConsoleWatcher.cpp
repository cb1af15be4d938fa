/*
 * Signs in over HTTP on the constructing thread, then hands the session cookie to a background
 * thread that polls the health page and counts good and bad answers. The cookie is written before
 * that thread starts and only read afterwards, so the atomic counters and the stop flag are all
 * the two threads share while it runs. Destruction raises the flag and joins.
 */
#include "ConsoleWatcher.h"

#include <chrono>
#include <stdexcept>

#include <httplib.h>

namespace {

using Clock = std::chrono::steady_clock;

// "name=value" of the named cookie among a response's Set-Cookie headers, or empty.
std::string cookieFrom(const httplib::Response& response, const std::string& name) {
  const std::size_t count = response.get_header_value_count("Set-Cookie");
  for (std::size_t i = 0; i < count; ++i) {
    const std::string value = response.get_header_value("Set-Cookie", i);
    // The "=" in the prefix keeps a longer cookie name from matching. Attributes after the first
    // ";" are dropped, as a Cookie header carries only the pair.
    if (value.rfind(name + "=", 0) == 0) return value.substr(0, value.find(';'));
  }
  return "";
}

// The value of the sign-in form's hidden csrf field.
std::string formToken(const std::string& page) {
  const std::string marker = "name=\"csrf\" value=\"";
  const auto start = page.find(marker);
  if (start == std::string::npos) return "";
  const auto from = start + marker.size();
  return page.substr(from, page.find('"', from) - from);
}

httplib::Client client(int port) {
  httplib::Client http("127.0.0.1", port);
  http.set_keep_alive(true);
  // Also bounds how long the destructor can wait on a silent server.
  http.set_read_timeout(10, 0);
  return http;
}

}  // namespace

ConsoleWatcher::ConsoleWatcher(int consolePort, const std::string& name, const std::string& password)
    : port_(consolePort) {
  auto http = client(port_);
  const auto form = http.Get("/signin");
  if (!form || form->status != 200) {
    throw std::runtime_error("console: no sign-in page: " +
                             (form ? std::to_string(form->status) : httplib::to_string(form.error())));
  }
  const std::string signInCookie = cookieFrom(*form, "stovanel_signin");
  // The token comes from the same page as the cookie sent with it, so the two belong to one
  // sign-in attempt.
  const httplib::Params fields = {{"name", name}, {"password", password}, {"csrf", formToken(form->body)}};
  const auto signedIn = http.Post("/signin", {{"Cookie", signInCookie}}, fields);
  if (!signedIn || signedIn->status != 303) {
    throw std::runtime_error("console: sign-in refused: " +
                             (signedIn ? std::to_string(signedIn->status) : httplib::to_string(signedIn.error())));
  }
  session_ = cookieFrom(*signedIn, "stovanel_console");
  if (session_.empty()) throw std::runtime_error("console: no session cookie");
  // Started last: a throw above leaves no running thread behind, and watch() finds session_
  // filled.
  thread_ = std::thread([this] { watch(); });
}

ConsoleWatcher::~ConsoleWatcher() {
  stopping_ = true;
  thread_.join();
}

void ConsoleWatcher::watch() {
  auto http = client(port_);
  auto next = Clock::now();
  while (!stopping_) {
    const auto page = http.Get("/health", {{"Cookie", session_}});
    // A 200 without the health element counts as failed.
    if (page && page->status == 200 && page->body.find("id=\"health\"") != std::string::npos) {
      ++pages_;
    } else {
      ++failed_;
    }
    // The due time advances from the previous due time, not from now, so fetch time does not
    // stretch the period. After a 2.5 s fetch the next ones follow at once until the schedule is
    // caught up.
    next += std::chrono::seconds(1);
    while (!stopping_ && Clock::now() < next) std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}
