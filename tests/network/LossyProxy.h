#pragma once
#include <httplib.h>

#include <mutex>
#include <optional>
#include <string>
#include <thread>

// An HTTP proxy on 127.0.0.1 in front of a real server, losing answers the way a phone's
// network does: each request goes on to the server, and the proxy can drop the answer
// (the game gets a 502, as from a balancer that lost its backend), or answer the next
// request with the last answer again instead of passing it on.
class LossyProxy {
 public:
  explicit LossyProxy(int serverPort);
  ~LossyProxy();
  LossyProxy(const LossyProxy&) = delete;
  LossyProxy& operator=(const LossyProxy&) = delete;

  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_); }
  // The next request reaches the server, but its answer is lost on the way back.
  void dropNextAnswer();
  // The next request does not reach the server: the last answer is given again.
  void replayNextAnswer();
  // Requests the server has answered.
  int forwarded();

 private:
  void pass(const httplib::Request& request, httplib::Response& response);

  httplib::Server proxy_;
  httplib::Client server_;
  std::thread thread_;
  std::mutex mutex_;
  bool drop_ = false;
  bool replay_ = false;
  std::optional<httplib::Response> last_;
  int forwarded_ = 0;
  int port_ = 0;
};
