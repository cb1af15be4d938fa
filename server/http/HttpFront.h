#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

// The server's connections, read on a few event threads (Boost.Beast over Asio), so an
// idle, trickling or oversized client costs a socket and a buffer, never a worker. Only
// a complete request, within every limit, is handed to a worker; its answer goes back
// on the same connection before the next request of that connection is read, so
// pipelined requests are answered in order and every byte belongs to exactly one request.
//
// Failure paths: a header past its size or line count is answered 431 and the
// connection closed; a body past maxBodyBytes (counted after chunked decoding, and
// refused at once when its declared length is already past it or is not a number) is
// handed to the worker as Refusal::TooLarge, answered, and the connection closed; a
// compressed body is answered 415 unread; a connection that misses a deadline, or that
// would take its address past connectionsPerAddress, is closed without an answer.
class HttpFront {
 public:
  struct Limits {
    std::size_t maxBodyBytes = 0;
    std::size_t maxHeaderBytes = 0;
    std::size_t maxHeaderCount = 0;
    // From a request's first byte to the end of its header, then for its whole body.
    std::chrono::milliseconds headerDeadline{0};
    std::chrono::milliseconds bodyDeadline{0};
    // How long a kept-alive connection may wait for its next request's first byte.
    std::chrono::milliseconds idleDeadline{0};
    std::size_t connectionsPerAddress = 0;
    std::size_t workers = 0;
  };

  enum class Refusal { None, TooLarge };

  struct Request {
    std::string method;
    std::string target;
    std::string body;
    std::string address;  // the client's, without its port
    // The Cookie header, which only the console reads.
    std::string cookie;
    Refusal refusal = Refusal::None;
  };

  struct Response {
    int status = 200;
    std::string contentType;
    std::string body;
    bool close = false;
    // Further header fields (name, value), such as Set-Cookie or Location.
    std::vector<std::pair<std::string, std::string>> headers;
  };

  using Handler = std::function<Response(const Request&)>;

  HttpFront(Limits limits, Handler handler);
  ~HttpFront();
  HttpFront(const HttpFront&) = delete;
  HttpFront& operator=(const HttpFront&) = delete;

  // The port taken (a free one when port is 0), or -1.
  int bind(const std::string& host, int port);
  // Serves until stop(); the workers finish the requests they hold before it returns.
  bool run();
  void stop();

  // Counts an address's open connections; false when it is at its cap already.
  bool admit(const std::string& address);
  void release(const std::string& address);

  const Limits& limits() const { return limits_; }
  const Handler& handler() const { return handler_; }
  boost::asio::thread_pool& workers() { return workers_; }

 private:
  void accept();

  Limits limits_;
  Handler handler_;
  // Before the event loop, whose connections release their address as they go.
  std::mutex addressesMutex_;
  std::map<std::string, std::size_t> openByAddress_;
  boost::asio::io_context events_;
  boost::asio::ip::tcp::acceptor acceptor_;
  // After a failed accept (out of file descriptors, say), a short wait before the next, so
  // the failure is not retried in a loop that takes a whole event thread.
  boost::asio::steady_timer acceptPause_;
  boost::asio::thread_pool workers_;
};
