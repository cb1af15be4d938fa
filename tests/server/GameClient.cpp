/*
 * Seals requests, posts them as a form and opens the sealed answers, turning whatever goes wrong
 * into a test failure and an empty result. Both openAnswer overloads do the same work: the one
 * with a fault text only reports through it, and the other adds the gtest failures on top.
 */
#include "GameClient.h"

#include <gtest/gtest.h>

#include "core/ServerEnvelope.h"

GameClient::GameClient(int port) : http_("127.0.0.1", port) {
  http_.set_tcp_nodelay(true);
  // A server that hangs is reported as no answer after 20 seconds.
  http_.set_read_timeout(20, 0);
}

std::optional<Json> GameClient::post(const std::string& path, const Json& body) {
  return openAnswer(send(path, body));
}

httplib::Result GameClient::send(const std::string& path, const Json& body) {
  const httplib::Params form = {{"data", ServerEnvelope::seal(body.dump())}};
  return http_.Post(path, form);
}

std::optional<Json> GameClient::postData(const std::string& path, const std::string& data) {
  const httplib::Params form = {{"data", data}};
  return openAnswer(http_.Post(path, form));
}

std::optional<Json> GameClient::openAnswer(const httplib::Result& result) {
  if (result) {
    // Does not stop at another status, so the body is still opened and judged.
    EXPECT_EQ(result->status, 200) << result->body;
  }
  std::string fault;
  auto answer = openAnswer(result, fault);
  if (!answer) ADD_FAILURE() << fault;
  return answer;
}

std::optional<Json> GameClient::openAnswer(const httplib::Result& result, std::string& fault) {
  if (!result) {
    fault = "no answer: " + httplib::to_string(result.error());
    return std::nullopt;
  }
  const auto opened = ServerEnvelope::open(result->body);
  if (!opened) {
    fault = "answer is not sealed: " + result->body;
    return std::nullopt;
  }
  auto answer = KesJson::parse(*opened);
  if (!answer) fault = "answer is not JSON: " + *opened;
  return answer;
}

std::optional<Json> GameClient::get(const std::string& query, int* status) {
  const auto result = http_.Get("/GetList.php?" + query);
  if (!result) {
    ADD_FAILURE() << "no answer: " << httplib::to_string(result.error());
    return std::nullopt;
  }
  // Left untouched when no response came.
  if (status) *status = result->status;
  auto answer = KesJson::parse(result->body);
  if (!answer) ADD_FAILURE() << "answer is not JSON: " << result->body;
  return answer;
}
