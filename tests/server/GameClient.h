#pragma once
#include <optional>
#include <string>

#include <httplib.h>

#include "core/KesJson.h"

// Talks to a running stovanel-server the way the game does: sealed form posts to the
// game server and coupon service, plain GETs to the cross-promotion service.
class GameClient {
 public:
  explicit GameClient(int port);

  // Seals body into the form field "data"; the opened answer, or none (with a test
  // failure) when the answer is missing or not sealed.
  std::optional<Json> post(const std::string& path, const Json& body);
  // The sealed post's response as it came.
  httplib::Result send(const std::string& path, const Json& body);
  // Posts the given text as the field "data" as it is.
  std::optional<Json> postData(const std::string& path, const std::string& data);
  // The opened answer of any response.
  static std::optional<Json> openAnswer(const httplib::Result& result);
  // The same without a test running: what went wrong goes to fault instead.
  static std::optional<Json> openAnswer(const httplib::Result& result, std::string& fault);
  // The JSON answer of the cross-promotion page; status receives the HTTP status.
  std::optional<Json> get(const std::string& query, int* status = nullptr);

  httplib::Client& http() { return http_; }

 private:
  httplib::Client http_;
};
