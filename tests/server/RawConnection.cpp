/*
 * Speaks HTTP to a local test server over a blocking socket, so a test decides which bytes go out.
 * Answers are parsed through a buffer that lives as long as the connection, while the two checks
 * for a closed connection read the socket directly and drop what they find. Answers a test still
 * wants must therefore be read before those checks.
 */
#include "RawConnection.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>

#include <cerrno>
#include <chrono>

#include <boost/asio/connect.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/http/read.hpp>
#include <httplib.h>

#include "core/ServerEnvelope.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;

RawConnection::RawConnection(int port, int readTimeoutMs, const std::string& source) : socket_(context_) {
  socket_.open(asio::ip::tcp::v4());
  // Port 0 lets the system pick a free local port while the source address stays fixed, which has
  // to happen before connecting. A failing step throws, so a constructed object is a connected
  // one.
  socket_.bind({asio::ip::make_address(source), 0});
  socket_.connect({asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port)});
  // 1500 ms, for example, becomes 1 second and 500000 microseconds.
  const timeval timeout{readTimeoutMs / 1000, (readTimeoutMs % 1000) * 1000};
  ::setsockopt(socket_.native_handle(), SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
}

bool RawConnection::send(std::string_view bytes) {
  boost::system::error_code error;
  asio::write(socket_, asio::buffer(bytes.data(), bytes.size()), error);
  return !error;
}

std::optional<RawConnection::Answer> RawConnection::read() {
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  boost::system::error_code error;
  // One read may take in the start of the following answer; buffer_ keeps those bytes for the next
  // call.
  http::read(socket_, buffer_, parser, error);
  if (error) return std::nullopt;
  return parser.release();
}

bool RawConnection::closedByServer() {
  char byte = 0;
  boost::system::error_code error;
  while (!error) socket_.read_some(asio::buffer(&byte, 1), error);
  return error == asio::error::eof || error == asio::error::connection_reset;
}

bool RawConnection::closedWithin(int ms) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  char bytes[4096];
  for (;;) {
    // Measured against one deadline, so a server that keeps sending can't stretch the wait.
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd ready{socket_.native_handle(), POLLIN, 0};
    if (left.count() <= 0 || ::poll(&ready, 1, static_cast<int>(left.count())) <= 0) return false;
    const ssize_t got = ::recv(socket_.native_handle(), bytes, sizeof bytes, MSG_DONTWAIT);
    // Zero is an orderly close and a reset counts as one too; EAGAIN only means there is nothing
    // to read yet.
    if (got == 0 || (got < 0 && errno != EAGAIN)) return true;
  }
}

std::string sealedPost(const std::string& path, const std::string& json) {
  // Encoded before it is measured, since form encoding can lengthen the text that Content-Length
  // has to count.
  const std::string body = httplib::detail::params_to_query_str({{"data", ServerEnvelope::seal(json)}});
  return "POST " + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\n"
         "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}
