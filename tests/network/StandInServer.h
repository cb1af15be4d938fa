#pragma once
#include <httplib.h>

#include <atomic>
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

// An HTTP server on 127.0.0.1 that answers every POST and GET with the body (and status)
// a test sets and writes down the "data" field of each POST and the address of each GET.
class StandInServer {
 public:
  StandInServer() {
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      received_.push_back(request.get_param_value("data"));
      response.status = status_;
      response.set_content(answer_, "text/plain");
    });
    server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
      std::lock_guard lock(mutex_);
      received_.push_back(request.target);
      response.status = status_;
      response.set_content(answer_, "text/plain");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    // Once bound it listens: connections wait in the backlog until the thread takes them.
    thread_ = std::thread([this] { server_.listen_after_bind(); });
  }
  ~StandInServer() {
    server_.stop();
    thread_.join();
  }
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stovanel/"; }
  void answerWith(std::string body, int status = 200) {
    std::lock_guard lock(mutex_);
    answer_ = std::move(body);
    status_ = status;
  }
  std::vector<std::string> received() {
    std::lock_guard lock(mutex_);
    return received_;
  }

 private:
  httplib::Server server_;
  std::thread thread_;
  std::mutex mutex_;
  std::string answer_;
  int status_ = 200;
  std::vector<std::string> received_;
  int port_ = 0;
};

// A port that takes connections (the system's backlog accepts them) and never answers.
class SilentServer {
 public:
  SilentServer();
  ~SilentServer();
  std::string base() const { return "http://127.0.0.1:" + std::to_string(port_) + "/stovanel/"; }

 private:
  int socket_ = -1;
  int port_ = 0;
};

// A server on 127.0.0.1 that answers its first connection with the head it is given,
// then body bytes: `bodyBytes` of them, or without end while the client reads.
class StreamingServer {
 public:
  StreamingServer(std::string head, std::optional<std::size_t> bodyBytes);
  ~StreamingServer();
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/answer"; }

 private:
  void serve();
  std::string head_;
  std::optional<std::size_t> bodyBytes_;
  int socket_ = -1;
  std::atomic<int> client_ = -1;
  int port_ = 0;
  std::atomic<bool> stopping_ = false;
  std::thread thread_;
};

// A port on 127.0.0.1 where nothing listens: connections are refused.
int closedPort();
