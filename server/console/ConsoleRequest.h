#pragma once
#include <charconv>
#include <cstdint>
#include <optional>
#include <string>

#include <httplib.h>

#include "server/console/ConsoleSignIn.h"
#include "server/http/HttpFront.h"

// A field holding a whole number, all of it; none otherwise.
inline std::optional<std::int64_t> wholeNumber(const std::string& text) {
  std::int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  return value;
}

// One request to the console as its pages see it: the query and form fields read, and
// the operator signed in, if any.
struct ConsoleRequest {
  const HttpFront::Request& http;
  std::string path;
  httplib::Params query;
  httplib::Params form;
  std::int64_t now = 0;
  std::optional<ConsoleSignIn::Current> signedIn;

  // A field's value; empty when it was not sent.
  std::string queryField(const std::string& name) const { return first(query, name); }
  std::string formField(const std::string& name) const { return first(form, name); }
  const std::string& operatorName() const { return signedIn->session.operatorName; }
  const std::string& csrf() const { return signedIn->session.csrf; }

 private:
  static std::string first(const httplib::Params& fields, const std::string& name) {
    const auto found = fields.find(name);
    return found == fields.end() ? std::string() : found->second;
  }
};
