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

// One client connection of the HttpFront: waits for a request, reads its header and
// body under their deadlines and limits, has a worker answer it, writes the answer, and
// only then reads the next request.
class HttpConnection : public std::enable_shared_from_this<HttpConnection> {
 public:
  HttpConnection(boost::asio::ip::tcp::socket socket, HttpFront& front, std::string address);
  ~HttpConnection();

  void start() { waitForRequest(); }

 private:
  using Parser = boost::beast::http::request_parser<boost::beast::http::string_body>;

  void waitForRequest();
  void readHeader();
  void onHeader(boost::beast::error_code error);
  void readBody();
  void onBody(boost::beast::error_code error);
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
  boost::beast::tcp_stream stream_;
  boost::beast::flat_buffer buffer_;
  std::optional<Parser> parser_;
  std::shared_ptr<boost::beast::http::response<boost::beast::http::string_body>> answer_;
  std::string discard_;
};
