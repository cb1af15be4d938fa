#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/thread_pool.hpp>

#include "server/http/ConnectionBook.h"
#include "server/http/LogThrottle.h"
#include "server/http/TrustedProxies.h"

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
// compressed body is answered 415 unread; a connection that misses a deadline is closed
// without an answer.
//
// Overall, the front holds at most maxConnections connections (fewer when the process is
// short of file descriptors: see DescriptorBudget), connectionsPerAddress of one client
// address, and maxBufferedBytes of requests being read. At a cap the connection that has
// waited longest for a whole request is closed to make room (ConnectionBook); a request
// that cannot fit even so is answered 503 and its connection closed.
//
// A trusted proxy (limits.trustedProxies) may begin a connection with a PROXY protocol
// header, version 1 or 2, naming the client, or name it in X-Forwarded-For; the client's
// address then stands for the connection's in the per-address cap (PROXY) and in every
// request (both). A PROXY header from any other peer is answered 400.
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
    std::size_t maxConnections = 0;
    // Request bytes held by all connections at once: read buffers and bodies so far,
    // and a body's declared length as soon as its header is read.
    std::size_t maxBufferedBytes = 0;
    // File descriptors this front leaves free for another's connections (the console's).
    std::size_t descriptorsForOthers = 0;
    std::size_t workers = 0;
    TrustedProxies trustedProxies;
  };

  enum class Refusal { None, TooLarge };

  struct Request {
    std::string method;
    std::string target;
    std::string body;
    // The client's address, without its port: the peer's, or the one a trusted proxy
    // named. Per-address counting goes by this.
    std::string address;
    // The Host header, which the console checks.
    std::string host;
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

  const Limits& limits() const { return limits_; }
  ConnectionBook& book() { return book_; }
  const Handler& handler() const { return handler_; }
  boost::asio::thread_pool& workers() { return workers_; }

 private:
  void accept();

  Limits limits_;
  Handler handler_;
  ConnectionBook book_;
  boost::asio::io_context events_;
  boost::asio::ip::tcp::acceptor acceptor_;
  // After a failed accept (out of file descriptors, say), a short wait before the next, so
  // the failure is not retried in a loop that takes a whole event thread.
  boost::asio::steady_timer acceptPause_;
  // Such failures repeat every pause while they last; the log says so now and then.
  LogThrottle acceptWarnings_;
  boost::asio::thread_pool workers_;
};
