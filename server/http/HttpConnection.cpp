/*
 * Drives one connection as a chain of asynchronous steps: wait, header, body, worker, answer, then
 * the next request or a drained close. Each pending step holds a shared_ptr to the connection, so
 * a callback that returns without starting another step lets it be destroyed, which closes the
 * socket and releases its address. The socket runs on a strand, so callbacks never overlap, and a
 * worker hands its response back through that strand. buffer_ lives across requests, while parser_
 * is renewed for each one.
 */
#include "server/http/HttpConnection.h"

#include <iterator>

#include <boost/asio/post.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <spdlog/spdlog.h>

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

constexpr std::size_t kFirstRead = 16 * 1024;
// How long and how much a refused client's remaining bytes are read before closing.
constexpr std::chrono::seconds kDrainTime{1};
constexpr std::size_t kDrainBytes = 4 * 1024 * 1024;

// Compares categories, not codes: bad_version merely stands for all of Beast's HTTP errors, so a
// bad method matches too, while a timeout or a reset connection does not.
bool isParseError(const beast::error_code& error) {
  return error.category() == http::make_error_code(http::error::bad_version).category();
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, HttpFront& front, std::string address)
    : front_(front), address_(std::move(address)), stream_(std::move(socket)) {}

// Gives back the place that admit() counted, so a connection may be made only for an address
// already admitted.
HttpConnection::~HttpConnection() { front_.release(address_); }

void HttpConnection::waitForRequest() {
  // Reading one request can also pull in the start of the next. Those bytes are already here, so
  // waiting on the socket could last until the idle deadline.
  if (buffer_.size() > 0) {
    readHeader();
    return;
  }
  stream_.expires_after(front_.limits().idleDeadline);
  stream_.async_read_some(buffer_.prepare(kFirstRead),
                          [self = shared_from_this()](beast::error_code error, std::size_t read) {
                            if (error) return;
                            // Bytes read into prepared space become visible to the parser only
                            // once committed.
                            self->buffer_.commit(read);
                            self->readHeader();
                          });
}

void HttpConnection::readHeader() {
  // A parser serves a single message, so each request needs a fresh one; buffer_ keeps any bytes
  // already read.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(front_.limits().maxHeaderBytes));
  parser_->body_limit(front_.limits().maxBodyBytes);
  stream_.expires_after(front_.limits().headerDeadline);
  http::async_read_header(stream_, buffer_, *parser_,
                          [self = shared_from_this()](beast::error_code error, std::size_t) {
                            self->onHeader(error);
                          });
}

void HttpConnection::onHeader(beast::error_code error) {
  // Both limit errors are in the category isParseError() accepts, so they must be tested first or
  // they would be answered as 400.
  if (error == http::error::header_limit) return refuse(http::status::request_header_fields_too_large);
  if (error == http::error::body_limit) return refuseTooLarge();
  if (error && isParseError(error)) return refuse(http::status::bad_request);
  if (error) return;  // deadline passed or the client went away
  const auto& header = parser_->get();
  // The byte limit alone would allow very many short fields. With a maximum of 100, 100 fields
  // pass and 101 are refused.
  if (static_cast<std::size_t>(std::distance(header.begin(), header.end())) >
      front_.limits().maxHeaderCount) {
    return refuse(http::status::request_header_fields_too_large);
  }
  // Bodies are counted as they arrive; a compressed one would be counted before it
  // expands, so none is accepted.
  const auto encoding = header[http::field::content_encoding];
  if (!encoding.empty() && !beast::iequals(encoding, "identity")) {
    return refuse(http::status::unsupported_media_type);
  }
  // Such a client holds its body back until told to go on. The interim text is captured because
  // async_write does not copy it, and the header deadline still covers this write.
  if (beast::iequals(header[http::field::expect], "100-continue") && !parser_->is_done()) {
    auto interim = std::make_shared<std::string>("HTTP/1.1 100 Continue\r\n\r\n");
    asio::async_write(stream_, asio::buffer(*interim),
                      [self = shared_from_this(), interim](beast::error_code failed, std::size_t) {
                        if (!failed) self->readBody();
                      });
    return;
  }
  readBody();
}

void HttpConnection::readBody() {
  // Already done after the header means there is no body to wait for.
  if (parser_->is_done()) return onBody({});
  stream_.expires_after(front_.limits().bodyDeadline);
  http::async_read(stream_, buffer_, *parser_,
                   [self = shared_from_this()](beast::error_code error, std::size_t) {
                     self->onBody(error);
                   });
}

void HttpConnection::onBody(beast::error_code error) {
  // Reached when a chunked body, which declares no length, grows past the limit while being read.
  if (error == http::error::body_limit) return refuseTooLarge();
  if (error && isParseError(error)) return refuse(http::status::bad_request);
  if (error) return;
  auto& message = parser_->get();
  HttpFront::Request request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  // Only the body is moved out; parser_ must stay, since send() asks it about keep-alive.
  request.body = std::move(message.body());
  request.address = address_;
  if (const auto cookie = message.find(http::field::cookie); cookie != message.end()) {
    request.cookie = std::string(cookie->value());
  }
  dispatch(std::move(request));
}

// Passes on just the method and target, enough to find the page; the body stays empty even if part
// of it had arrived.
void HttpConnection::refuseTooLarge() {
  const auto& message = parser_->get();
  HttpFront::Request request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  request.address = address_;
  request.refusal = HttpFront::Refusal::TooLarge;
  dispatch(std::move(request));
}

// Answers directly, without a worker or the handler, and always closes the connection.
void HttpConnection::refuse(http::status status) {
  send({static_cast<int>(status), "text/plain; charset=utf-8",
        std::string(http::obsolete_reason(status)), true, {}});
}

// No read or write is pending while the worker runs, so no deadline can expire and parser_ stays
// untouched.
void HttpConnection::dispatch(HttpFront::Request request) {
  asio::post(front_.workers(), [self = shared_from_this(), request = std::move(request)] {
    HttpFront::Response response;
    try {
      response = self->front_.handler()(request);
    } catch (const std::exception& error) {
      spdlog::error("{} {}: {}", request.method, request.target, error.what());
      response = {500, "text/plain; charset=utf-8", "Internal Server Error", true, {}};
    }
    // The body was not read to its end, so nothing after it can be told apart.
    if (request.refusal != HttpFront::Refusal::None) response.close = true;
    // The stream and answer_ belong to the strand, so the worker posts the response there instead
    // of writing it itself.
    asio::post(self->stream_.get_executor(),
               [self, response = std::move(response)]() mutable { self->send(std::move(response)); });
  });
}

void HttpConnection::send(HttpFront::Response response) {
  // Held as a member because async_write reads from it until the write completes.
  answer_ = std::make_shared<http::response<http::string_body>>();
  answer_->version(11);
  answer_->result(static_cast<unsigned>(response.status));
  answer_->set(http::field::content_type, response.contentType);
  // insert keeps fields of the same name, so two Set-Cookie headers both go out; set would leave
  // only the last.
  for (const auto& [name, value] : response.headers) answer_->insert(name, value);
  answer_->body() = std::move(response.body);
  // Reuse needs a request read to its end; otherwise leftover body bytes would be parsed as the
  // next request.
  const bool keepAlive = !response.close && parser_ && parser_->is_done() && parser_->keep_alive();
  answer_->keep_alive(keepAlive);
  // Derives Content-Length from the body, so it must come after the body is set.
  answer_->prepare_payload();
  // A client that will not read its answer is not waited for either.
  stream_.expires_after(front_.limits().bodyDeadline);
  http::async_write(stream_, *answer_,
                    [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
                      if (error) return;
                      if (keepAlive) return self->waitForRequest();
                      self->drainAndClose();
                    });
}

void HttpConnection::drainAndClose() {
  beast::error_code ignored;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  // Set once for the whole drain, as drain() does not renew it; a client sending slowly cannot
  // stretch it.
  stream_.expires_after(kDrainTime);
  discard_.resize(kFirstRead);
  drain(0);
}

void HttpConnection::drain(std::size_t drained) {
  stream_.async_read_some(asio::buffer(discard_), [self = shared_from_this(), drained](
                                                      beast::error_code error, std::size_t read) {
    // With full 16 KiB reads, the 256th brings the sum to exactly 4 MiB and reading goes on; the
    // 257th ends it.
    if (error || drained + read > kDrainBytes) return;
    self->drain(drained + read);
  });
}
