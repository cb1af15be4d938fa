/*
 * Listens on a port and turns accepted sockets into HttpConnection objects, which then keep
 * themselves alive. Event threads, including the caller of run(), carry the network work, while a
 * separate pool runs the handler. bind() must succeed before run(), and stop() makes run() wind
 * down.
 */
#include "server/http/HttpFront.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <spdlog/spdlog.h>

#include "server/http/HttpConnection.h"

namespace asio = boost::asio;
using asio::ip::tcp;

namespace {

// Reading and writing is cheap; a few threads carry every connection.
std::size_t eventThreads() {
  // 8 cores give 2 threads and 64 give 4; 2 cores, or an unknown count reported as 0, give 1.
  return std::clamp<std::size_t>(std::thread::hardware_concurrency() / 4, 1, 4);
}

constexpr std::chrono::milliseconds kAcceptPause{50};
constexpr std::chrono::seconds kAcceptWarningPeriod{10};

}  // namespace

// Member order matters: events_ precedes the acceptor and timer built on it, and book_ precedes
// events_, because connections released along with events_ still report to the book.
HttpFront::HttpFront(Limits limits, Handler handler)
    : limits_(limits),
      handler_(std::move(handler)),
      book_({limits.maxConnections, limits.connectionsPerAddress, limits.maxBufferedBytes}),
      acceptor_(events_),
      acceptPause_(events_),
      acceptWarnings_(kAcceptWarningPeriod),
      workers_(limits.workers) {}

HttpFront::~HttpFront() {
  stop();
  workers_.join();
}

int HttpFront::bind(const std::string& host, int port) {
  boost::system::error_code error;
  // Takes a numeric address only; a host name fails here.
  const auto address = asio::ip::make_address(host, error);
  if (error) return -1;
  const tcp::endpoint endpoint(address, static_cast<unsigned short>(port));
  acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) {
    spdlog::error("listen on {}:{}: {}", host, port, error.message());
    return -1;
  }
  // Read back from the socket, so port 0 yields the port the system picked.
  return acceptor_.local_endpoint().port();
}

bool HttpFront::run() {
  if (!acceptor_.is_open()) return false;
  // Queued before the event loop starts, since run() returns at once when it has no work.
  accept();
  std::vector<std::thread> others;
  // Starts at 1 because the calling thread is itself an event thread.
  for (std::size_t i = 1; i < eventThreads(); ++i) others.emplace_back([this] { events_.run(); });
  events_.run();
  for (auto& thread : others) thread.join();
  // Joined after the event threads, which are the ones that queue requests.
  workers_.join();
  return true;
}

void HttpFront::stop() { events_.stop(); }

void HttpFront::accept() {
  // A strand per socket keeps one connection's handlers from running at the same time on different
  // event threads.
  acceptor_.async_accept(asio::make_strand(events_), [this](boost::system::error_code error,
                                                            tcp::socket socket) {
    if (error == asio::error::operation_aborted) return;
    if (error) {
      if (acceptWarnings_.due(ConnectionBook::Clock::now())) {
        spdlog::warn("accepting a connection: {} (and {} times since the last such warning)", error.message(),
                     acceptWarnings_.heldBack());
      }
      acceptPause_.expires_after(kAcceptPause);
      acceptPause_.async_wait([this](boost::system::error_code waited) {
        if (!waited) accept();
      });
      return;
    }
    boost::system::error_code noPeer;
    const auto peer = socket.remote_endpoint(noPeer);
    // The client may be gone already; its socket is then dropped and accepting goes on.
    if (!noPeer) {
      socket.set_option(tcp::no_delay(true), noPeer);
      const std::string address = peer.address().to_string();
      const bool proxy = limits_.trustedProxies.trusts(address);
      std::make_shared<HttpConnection>(std::move(socket), *this, address, proxy)->start();
    }
    accept();
  });
}
