#pragma once
#include <memory>
#include <optional>
#include <string>

#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/core/tcp_stream.hpp>
#include <boost/beast/http/message.hpp>
#include <boost/beast/http/parser.hpp>
#include <boost/beast/http/string_body.hpp>

#include "server/http/HttpFront.h"

// One client connection of the HttpFront: takes its place in the front's book (or is
// closed at once), reads a trusted proxy's PROXY header if one comes first, then waits
// for a request, reads its header and body under their deadlines and limits, counting
// the bytes it holds, has a worker answer it, writes the answer, and only then reads the
// next request.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  // fromProxy: the peer is a trusted proxy, whose PROXY header and X-Forwarded-For count.
  HttpConnection(boost::asio::ip::tcp::socket socket, HttpFront& front, std::string address, bool fromProxy);
  ~HttpConnection();

  void start();

 private:
  using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

  void waitForRequest();
  void readProxyHeader();
  void readProxyBytes();
  void readHeader();
  void readPart();
  void onPart(boost::beast::error_code error);
  // Checks a complete header; false when it was refused.
  bool acceptHeader();
  void onBody();
  // The request's client: the connection's, or the one a trusted proxy's X-Forwarded-For names.
  std::string clientAddress() const;
  // The bytes this connection holds now, with a body's declared length before it is read.
  std::size_t heldBytes() const;
  // Counts them in the front's book; false when they do not fit.
  bool hold(std::size_t bytes);
  // A body past the limit is still answered by the page, which knows how to say so.
  void refuseTooLarge();
  void refuse(boost::beast::http::status status);
  void dispatch(HttpFront::Request request);
  void send(HttpFront::Response response);
  // After a refusal the client may still be sending: stop writing and read for a
  // moment, so that closing does not reset the connection before the answer is read.
  void drainAndClose();
  void drain(std::size_t drained);

  HttpFront& front_;
  std::string address_;
  bool fromProxy_;
  std::optional<ConnectionBook::Id> id_;
  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  bool proxyRead_ = false;
  std::optional<Parser> parser_;
  bool headerAccepted_ = false;
  std::size_t declaredBody_ = 0;
  std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> answer_;
  std::string discard_;
};
