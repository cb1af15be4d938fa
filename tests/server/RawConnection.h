#pragma once
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/io_context.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/string_body.hpp>

// One TCP connection to the server on 127.0.0.1 that sends exactly the bytes it is given,
// for requests no well-behaved client would write, and reads the answers one by one.
class RawConnection {
 public:
  using Answer = boost::beast::http::response<boost::beast::http::string_body>;

  // Reads give up after readTimeoutMs. source: the loopback address it comes from
  // (127.0.0.0/8 all reaches the server).
  explicit RawConnection(int port, int readTimeoutMs = 5000, const std::string& source = "127.0.0.1");

  // False once the server has closed the connection.
  bool send(std::string_view bytes);
  // The next answer, or none when the connection ended or nothing came in time.
  std::optional<Answer> read();
  // True when the server closes the connection (rather than the read timing out).
  bool closedByServer();
  // True when the server closes it within ms, whatever it sends before.
  bool closedWithin(int ms);

 private:
  boost::asio::io_context context_;
  boost::asio::ip::tcp::socket socket_;
  boost::beast::flat_buffer buffer_;
};

// A form post of a sealed body, as the game writes it, with its header and body.
std::string sealedPost(const std::string& path, const std::string& json);
