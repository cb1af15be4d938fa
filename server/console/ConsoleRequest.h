#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include <httplib.h>

#include "server/console/ConsoleSignIn.h"
#include "server/http/HttpFront.h"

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
