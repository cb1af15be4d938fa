/*
 * Drives one TCP connection as a chain of asynchronous steps. Each pending step holds a shared
 * pointer to the connection, so a handler that returns without starting another step lets the
 * object go, which closes the socket. A request passes from waiting through header and body
 * reading to a worker, and its answer comes back to the stream's executor to be written; then the
 * chain waits again or drains and ends. Along the way the front's book is told how many bytes are
 * held and whether the connection is waiting or answering, so that it can choose which one gives
 * way.
 */
#include "server/http/HttpConnection.h"

#include <algorithm>
#include <iterator>

#include <boost/asio/post.hpp>
#include <boost/beast/http/error.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/write.hpp>
#include <spdlog/spdlog.h>

#include "server/http/DescriptorBudget.h"
#include "server/http/ProxyHeader.h"

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;

namespace {

// Small, since an idle connection keeps it; a larger request grows it as it arrives.
constexpr std::size_t kFirstRead = 4 * 1024;
// How long and how much a refused client's remaining bytes are read before closing.
constexpr std::chrono::seconds kDrainTime{1};
constexpr std::size_t kDrainBytes = 4 * 1024 * 1024;

// The parser's errors share one category, which socket errors and timeouts do not; bad_version
// merely serves to name it. The header and body limit errors belong to it too.
bool isParseError(const beast::error_code& error) {
  return error.category() == http::make_error_code(http::error::bad_version).category();
}

// The view points into the buffer and is good only until the buffer next changes.
std::string_view bufferText(const beast::flat_buffer& buffer) {
  const auto data = buffer.data();
  return {static_cast<const char*>(data.data()), data.size()};
}

}  // namespace

HttpConnection::HttpConnection(asio::ip::tcp::socket socket, HttpFront& front, std::string address, bool fromProxy)
    : front_(front), address_(std::move(address)), fromProxy_(fromProxy), stream_(std::move(socket)) {
  // Counted here and given back in the destructor, so the tally also balances for a connection
  // that start() turns away.
  DescriptorBudget::took();
}

HttpConnection::~HttpConnection() {
  // There is no id when the book had no room, and then nothing to take out of it.
  if (id_) front_.book().close(*id_);
  DescriptorBudget::gave();
}

// Separate from the constructor because weak_from_this() works only once a shared pointer owns the
// object.
void HttpConnection::start() {
  const auto& limits = front_.limits();
  // Short of descriptors, a newcomer may only take the place of one that gives way.
  const std::size_t cap = DescriptorBudget::withinBudget(limits.descriptorsForOthers)
                              ? limits.maxConnections
                              : std::min(limits.maxConnections, front_.book().connections());
  // The weak pointer keeps the book from prolonging the connection's life. The close is posted
  // because the book may call this from another connection's thread, while the stream belongs to
  // its own strand. Closing makes the pending operation fail, which ends the chain.
  const auto close = [weak = weak_from_this()] {
    if (const auto self = weak.lock()) {
      asio::post(self->stream_.get_executor(), [self] { self->stream_.close(); });
    }
  };
  // A proxy's connections are counted under the client its PROXY header names, if any.
  id_ = front_.book().open(fromProxy_ ? std::string() : address_, ConnectionBook::Clock::now(), close, cap);
  if (!id_) {
    spdlog::debug("{}: no room for another connection, refused", address_);
    return;
  }
  waitForRequest();
}

void HttpConnection::waitForRequest() {
  // Bytes left over are the start of a pipelined request, or what followed a PROXY header; waiting
  // for more could stall on a client that has already sent everything.
  if (buffer_.size() > 0) {
    readHeader();
    return;
  }
  // Gives back what a large earlier request made the buffer grow to, before the idle size is
  // counted.
  buffer_.shrink_to_fit();
  stream_.expires_after(front_.limits().idleDeadline);
  const auto space = buffer_.prepare(kFirstRead);
  if (!hold(buffer_.capacity())) return refuse(http::status::service_unavailable);
  stream_.async_read_some(space, [self = shared_from_this()](beast::error_code error, std::size_t read) {
    if (error) return;
    self->buffer_.commit(read);
    // A PROXY header may stand only at the start of a connection, so later requests skip the
    // check.
    if (self->proxyRead_) return self->readHeader();
    self->stream_.expires_after(self->front_.limits().headerDeadline);
    self->readProxyHeader();
  });
}

// Looks at the buffer from its first byte after each read until the outcome is clear. The header
// deadline was set once, before the first call, so sending the header in small pieces does not
// extend it.
void HttpConnection::readProxyHeader() {
  const auto header = ProxyHeader::read(bufferText(buffer_), front_.limits().maxHeaderBytes);
  switch (header.status) {
    case ProxyHeader::Status::Absent:
      proxyRead_ = true;
      return readHeader();
    case ProxyHeader::Status::Bad:
      spdlog::warn("{}: a broken PROXY header, refused", address_);
      return refuse(http::status::bad_request);
    case ProxyHeader::Status::Partial:
      return readProxyBytes();
    case ProxyHeader::Status::Complete:
      break;
  }
  // The header decides which address the connection is counted under, so an unlisted peer may not
  // supply one.
  if (!fromProxy_) {
    spdlog::warn("{}: a PROXY header from a peer not among the trusted proxies, refused", address_);
    return refuse(http::status::bad_request);
  }
  // Removes exactly the header: if 200 bytes arrived and it took 60, the other 140 stay as the
  // start of the request.
  buffer_.consume(header.size);
  proxyRead_ = true;
  // A header that names no source leaves the connection under the proxy's own address.
  if (!header.source.empty()) {
    if (!front_.book().settle(*id_, header.source, ConnectionBook::Clock::now())) {
      spdlog::debug("{}: no room for another connection of {}, refused", address_, header.source);
      return;
    }
    address_ = header.source;
    // The named client may itself be a trusted proxy; its X-Forwarded-For is then still honoured,
    // and otherwise ignored.
    fromProxy_ = front_.limits().trustedProxies.trusts(address_);
  }
  waitForRequest();
}

void HttpConnection::readProxyBytes() {
  const auto space = buffer_.prepare(512);
  if (!hold(buffer_.capacity())) return refuse(http::status::service_unavailable);
  stream_.async_read_some(space, [self = shared_from_this()](beast::error_code error, std::size_t read) {
    if (error) return;
    self->buffer_.commit(read);
    self->readProxyHeader();
  });
}

void HttpConnection::readHeader() {
  // A Beast parser handles one message, so each request gets a new one, and the per-request state
  // below is reset with it.
  parser_.emplace();
  parser_->header_limit(static_cast<std::uint32_t>(front_.limits().maxHeaderBytes));
  parser_->body_limit(front_.limits().maxBodyBytes);
  headerAccepted_ = false;
  declaredBody_ = 0;
  stream_.expires_after(front_.limits().headerDeadline);
  readPart();
}

void HttpConnection::readPart() {
  // Reads a piece at a time rather than the whole message, so that onPart can recount the held
  // bytes after each piece.
  http::async_read_some(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code error, std::size_t) {
    self->onPart(error);
  });
}

void HttpConnection::onPart(beast::error_code error) {
  // Both limit errors must be tested before isParseError, which would match them as well and turn
  // them into a 400.
  if (error == http::error::header_limit) return refuse(http::status::request_header_fields_too_large);
  if (error == http::error::body_limit) return refuseTooLarge();
  if (error && isParseError(error)) return refuse(http::status::bad_request);
  if (error) return;  // deadline passed, the client went away, or room was made for others
  if (!headerAccepted_ && parser_->is_header_done()) {
    headerAccepted_ = true;
    // False does not always mean refused: the connection may be sending an interim reply, which
    // resumes the reading itself.
    if (!acceptHeader()) return;
  }
  if (!hold(heldBytes())) return refuse(http::status::service_unavailable);
  if (parser_->is_done()) return onBody();
  readPart();
}

bool HttpConnection::acceptHeader() {
  const auto& header = parser_->get();
  if (static_cast<std::size_t>(std::distance(header.begin(), header.end())) > front_.limits().maxHeaderCount) {
    refuse(http::status::request_header_fields_too_large);
    return false;
  }
  // Bodies are counted as they arrive; a compressed one would be counted before it
  // expands, so none is accepted.
  const auto encoding = header[http::field::content_encoding];
  if (!encoding.empty() && !beast::iequals(encoding, "identity")) {
    refuse(http::status::unsupported_media_type);
    return false;
  }
  // The parser sets the whole declared length aside at the body's first byte: it is
  // counted before that. A length past the limit was refused already.
  declaredBody_ = static_cast<std::size_t>(parser_->content_length().value_or(0));
  if (!hold(heldBytes())) {
    refuse(http::status::service_unavailable);
    return false;
  }
  // Replaces the header deadline and is not renewed per piece, so it covers the whole body.
  stream_.expires_after(front_.limits().bodyDeadline);
  // Such a client holds its body back until told to go on. Reading resumes once the interim reply
  // is written, hence the false; the shared string keeps the text alive until then.
  if (beast::iequals(header[http::field::expect], "100-continue") && !parser_->is_done()) {
    auto interim = std::make_shared<std::string>("HTTP/1.1 100 Continue\r\n\r\n");
    asio::async_write(stream_, asio::buffer(*interim),
                      [self = shared_from_this(), interim](beast::error_code failed, std::size_t) {
                        if (!failed) self->readPart();
                      });
    return false;
  }
  return true;
}

bool HttpConnection::hold(std::size_t bytes) { return front_.book().hold(*id_, bytes, ConnectionBook::Clock::now()); }

std::size_t HttpConnection::heldBytes() const {
  // The larger of the two, not their sum: with 1,000,000 bytes declared and room for 4,096 so far,
  // 1,000,000 is counted.
  const std::size_t body = parser_ ? std::max(parser_->get().body().capacity(), declaredBody_) : 0;
  return buffer_.capacity() + body;
}

void HttpConnection::onBody() {
  auto& message = parser_->get();
  HttpFront::Request request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  // Only the body is moved out; the parser must stay, since send() still asks it about keep-alive.
  request.body = std::move(message.body());
  request.address = clientAddress();
  request.host = std::string(message[http::field::host]);
  if (const auto cookie = message.find(http::field::cookie); cookie != message.end()) {
    request.cookie = std::string(cookie->value());
  }
  dispatch(std::move(request));
}

std::string HttpConnection::clientAddress() const {
  if (!fromProxy_) return address_;
  std::string forwardedFor;
  // Repeated fields are joined in the order received, so "a" and "b, c" become "a,b, c".
  const auto [first, last] = parser_->get().equal_range("X-Forwarded-For");
  for (auto field = first; field != last; ++field) {
    if (!forwardedFor.empty()) forwardedFor += ',';
    forwardedFor.append(field->value().data(), field->value().size());
  }
  return front_.limits().trustedProxies.clientOf(address_, forwardedFor);
}

void HttpConnection::refuseTooLarge() {
  const auto& message = parser_->get();
  HttpFront::Request request;
  request.method = std::string(message.method_string());
  request.target = std::string(message.target());
  request.address = clientAddress();
  request.host = std::string(message[http::field::host]);
  request.refusal = HttpFront::Refusal::TooLarge;
  dispatch(std::move(request));
}

// Answers straight from the event thread, without a worker. It may run before a parser exists,
// which send() allows for.
void HttpConnection::refuse(http::status status) {
  send({static_cast<int>(status), "text/plain; charset=utf-8", std::string(http::obsolete_reason(status)), true, {}});
}

void HttpConnection::dispatch(HttpFront::Request request) {
  // Marks the connection as busy before the request is queued.
  front_.book().answering(*id_);
  // The worker must not touch the stream, so the answer is posted back to the stream's executor.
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
    asio::post(self->stream_.get_executor(),
               [self, response = std::move(response)]() mutable { self->send(std::move(response)); });
  });
}

void HttpConnection::send(HttpFront::Response response) {
  // Kept in a member because the asynchronous write needs the message until it completes.
  answer_ = std::make_shared<http::response<http::string_body>>();
  answer_->version(11);
  answer_->result(static_cast<unsigned>(response.status));
  answer_->set(http::field::content_type, response.contentType);
  // insert, unlike set, keeps fields of the same name, such as several Set-Cookie lines.
  for (const auto& [name, value] : response.headers) answer_->insert(name, value);
  answer_->body() = std::move(response.body);
  // Reuse needs a request read to its end; after an early refusal the leftover bytes could be
  // taken for the next request.
  const bool keepAlive = !response.close && parser_ && parser_->is_done() && parser_->keep_alive();
  answer_->keep_alive(keepAlive);
  // Derives Content-Length from the body, so it has to follow the body's assignment.
  answer_->prepare_payload();
  // A client that will not read its answer is not waited for either.
  stream_.expires_after(front_.limits().bodyDeadline);
  http::async_write(stream_, *answer_, [self = shared_from_this(), keepAlive](beast::error_code error, std::size_t) {
    if (error) return;
    if (!keepAlive) return self->drainAndClose();
    self->front_.book().waiting(*self->id_, ConnectionBook::Clock::now(), true);
    self->waitForRequest();
  });
}

void HttpConnection::drainAndClose() {
  beast::error_code ignored;
  stream_.socket().shutdown(asio::ip::tcp::socket::shutdown_send, ignored);
  // What it read is of no more use; it may give way to others while it drains.
  parser_.reset();
  // Clearing comes first, as shrink_to_fit keeps readable bytes.
  buffer_.clear();
  buffer_.shrink_to_fit();
  front_.book().waiting(*id_, ConnectionBook::Clock::now(), false);
  discard_.resize(kFirstRead);
  if (!hold(discard_.capacity())) return;
  // Set once for the whole drain, not per read.
  stream_.expires_after(kDrainTime);
  drain(0);
}

void HttpConnection::drain(std::size_t drained) {
  stream_.async_read_some(asio::buffer(discard_), [self = shared_from_this(), drained](
                                                      beast::error_code error, std::size_t read) {
    // With 4,194,304 bytes allowed, a total of exactly that many reads on and one more byte stops.
    // Returning here closes the socket.
    if (error || drained + read > kDrainBytes) return;
    self->drain(drained + read);
  });
}
