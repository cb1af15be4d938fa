/*
 * Requests come in on httplib's threads and go through pass(), which holds the one mutex for the
 * whole exchange, so they reach the server one at a time. Tests arm drop_ or replay_ beforehand,
 * and the flag is cleared when it is used.
 */
#include "LossyProxy.h"

LossyProxy::LossyProxy(int serverPort) : server_("127.0.0.1", serverPort) {
  server_.set_read_timeout(20, 0);
  const auto handler = [this](const httplib::Request& request, httplib::Response& response) { pass(request, response); };
  proxy_.Post(".*", handler);
  proxy_.Get(".*", handler);
  // Bound before the thread starts, so url() is right once the constructor returns.
  port_ = proxy_.bind_to_any_port("127.0.0.1");
  thread_ = std::thread([this] { proxy_.listen_after_bind(); });
}

LossyProxy::~LossyProxy() {
  proxy_.stop();
  thread_.join();
}

void LossyProxy::dropNextAnswer() {
  std::lock_guard lock(mutex_);
  drop_ = true;
}

void LossyProxy::replayNextAnswer() {
  std::lock_guard lock(mutex_);
  replay_ = true;
}

int LossyProxy::forwarded() {
  std::lock_guard lock(mutex_);
  return forwarded_;
}

void LossyProxy::pass(const httplib::Request& request, httplib::Response& response) {
  std::lock_guard lock(mutex_);
  if (replay_ && last_) {
    replay_ = false;
    response.status = last_->status;
    response.set_content(last_->body, "text/plain");
    return;
  }
  const auto answer = request.method == "POST"
                          ? server_.Post(request.target, request.body, request.get_header_value("Content-Type"))
                          : server_.Get(request.target);
  if (!answer) {
    response.status = 504;
    return;
  }
  ++forwarded_;
  // Kept before the drop is looked at, so a dropped answer can still be replayed.
  last_ = *answer;
  if (drop_) {
    drop_ = false;
    response.status = 502;
    return;
  }
  response.status = answer->status;
  response.set_content(answer->body, "text/plain");
}
