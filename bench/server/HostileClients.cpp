#include "HostileClients.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

#include <poll.h>

#include <algorithm>
#include <chrono>

#include <boost/asio/connect.hpp>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/flat_buffer.hpp>
#include <boost/beast/http/read.hpp>
#include <boost/beast/http/string_body.hpp>
#include <fmt/format.h>

#include "LoadPhase.h"
#include "core/KesJson.h"

namespace asio = boost::asio;
namespace http = boost::beast::http;

namespace {

// A header that never ends: one byte of it goes out a second.
constexpr std::string_view kEndlessHeader =
    "POST /stovanel/usersave.php HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Waiting: "
    "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa";

// Returns a connected blocking socket that the caller must close, or -1. The source port stays 0,
// so the kernel picks a free one.
int connectFrom(const std::string& source, int port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  if (fd < 0) return -1;
  sockaddr_in from{};
  from.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &from.sin_addr);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<std::uint16_t>(port));
  ::inet_pton(AF_INET, "127.0.0.1", &to.sin_addr);
  // Binding before connecting is what makes the server see the chosen source address.
  if (::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0 ||
      ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) != 0) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

SlowClients::SlowClients(int port, std::size_t count, std::size_t addresses, std::size_t first) : port_(port) {
  for (std::size_t i = 0; i < count; ++i) {
    sources_.push_back(fmt::format("127.0.0.{}", first + i % std::max<std::size_t>(1, addresses)));
    sockets_.push_back(connectFrom(sources_.back(), port_));
    if (sockets_.back() >= 0) ++open_;
  }
  thread_ = std::thread([this] { trickle(); });
}

SlowClients::~SlowClients() {
  stopping_ = true;
  thread_.join();
  for (const int fd : sockets_) {
    if (fd >= 0) ::close(fd);
  }
}

void SlowClients::trickle() {
  std::size_t sent = 0;
  while (!stopping_) {
    for (std::size_t i = 0; i < sockets_.size(); ++i) {
      // The text holds no blank line, even where its end meets its start, so repeating it never
      // completes a request head.
      const char byte = kEndlessHeader[sent % kEndlessHeader.size()];
      // MSG_NOSIGNAL turns a write to a closed connection into an error instead of a SIGPIPE that
      // would end the process, and MSG_DONTWAIT keeps one full socket from stalling the rest. The
      // first send after the server closes may still succeed, so a close can go unnoticed for a
      // round.
      if (sockets_[i] >= 0 && ::send(sockets_[i], &byte, 1, MSG_NOSIGNAL | MSG_DONTWAIT) == 1) continue;
      // A slot already at -1 was counted out earlier, so only its reconnect is tried.
      if (sockets_[i] >= 0) {
        ::close(sockets_[i]);
        --open_;
        ++reopened_;
      }
      sockets_[i] = connectFrom(sources_[i], port_);
      if (sockets_[i] >= 0) ++open_;
    }
    ++sent;
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
}

HeldBodies::HeldBodies(int port, std::size_t count, std::size_t addresses, std::size_t bodyBytes)
    : port_(port),
      request_(fmt::format("POST /stovanel/usersave.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                           "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
                           bodyBytes, std::string(bodyBytes - 1, 'd'))) {
  for (std::size_t i = 0; i < count; ++i) {
    sources_.push_back(fmt::format("127.0.1.{}", 1 + i % std::max<std::size_t>(1, addresses)));
  }
  thread_ = std::thread([this] { hold(); });
}

HeldBodies::~HeldBodies() {
  stopping_ = true;
  thread_.join();
}

void HeldBodies::hold() {
  struct Holder {
    int fd = -1;
    std::size_t sent = 0;
  };
  std::vector<Holder> holders(sources_.size());
  std::vector<pollfd> waits(holders.size());
  char discard[4096];
  while (!stopping_) {
    for (std::size_t i = 0; i < holders.size(); ++i) {
      auto& holder = holders[i];
      if (holder.fd < 0) {
        holder.fd = connectFrom(sources_[i], port_);
        holder.sent = 0;
        if (holder.fd >= 0) ++open_;
      }
      // Unsent bytes wait for room; sent ones for the server to close.
      waits[i] = {holder.fd, static_cast<short>(POLLIN | (holder.sent < request_.size() ? POLLOUT : 0)), 0};
    }
    ::poll(waits.data(), waits.size(), 100);
    for (std::size_t i = 0; i < holders.size(); ++i) {
      auto& holder = holders[i];
      if (holder.fd < 0) continue;
      bool closed = (waits[i].revents & (POLLERR | POLLHUP)) != 0;
      if (!closed && (waits[i].revents & POLLIN) != 0) closed = ::recv(holder.fd, discard, sizeof discard, MSG_DONTWAIT) <= 0;
      if (!closed && (waits[i].revents & POLLOUT) != 0) {
        const ssize_t sent = ::send(holder.fd, request_.data() + holder.sent, request_.size() - holder.sent,
                                    MSG_NOSIGNAL | MSG_DONTWAIT);
        if (sent > 0) holder.sent += static_cast<std::size_t>(sent);
        closed = sent < 0 && errno != EAGAIN;
      }
      if (!closed) continue;
      ::close(holder.fd);
      holder.fd = -1;
      --open_;
      ++reopened_;
    }
  }
  for (const auto& holder : holders) {
    if (holder.fd >= 0) ::close(holder.fd);
  }
}

CouponGuesser::CouponGuesser(int port, std::size_t connections, std::string gameName)
    : port_(port), gameName_(std::move(gameName)) {
  for (std::size_t c = 0; c < connections; ++c) threads_.emplace_back([this, c] { guess(c); });
}

CouponGuesser::~CouponGuesser() {
  stopping_ = true;
  for (auto& thread : threads_) thread.join();
}

void CouponGuesser::guess(std::size_t connection) {
  asio::io_context context;
  const asio::ip::tcp::endpoint from(asio::ip::make_address(fmt::format("127.0.2.{}", 1 + connection % 250)), 0);
  const asio::ip::tcp::endpoint to(asio::ip::make_address("127.0.0.1"), static_cast<unsigned short>(port_));
  std::size_t tries = 0;
  while (!stopping_) {
    asio::ip::tcp::socket socket(context);
    boost::system::error_code error;
    socket.open(asio::ip::tcp::v4(), error);
    if (!error) socket.bind(from, error);
    if (!error) socket.connect(to, error);
    boost::beast::flat_buffer buffer;
    while (!error && !stopping_) {
      ++tries;
      const std::string form = sealedForm({{"GAMENAME", gameName_},
                                           {"USERNAME", fmt::format("guesser-{}-{}", connection, tries)},
                                           {"CODE", fmt::format("GUESS{:08}", connection * 100'000'000 + tries)}});
      const std::string request = fmt::format(
          "POST /coupon/v2/coupon_block.php HTTP/1.1\r\nHost: 127.0.0.1\r\n"
          "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: {}\r\n\r\n{}",
          form.size(), form);
      asio::write(socket, asio::buffer(request), error);
      http::response<http::string_body> answer;
      if (!error) http::read(socket, buffer, answer, error);
      if (!error) ++answered_;
    }
  }
}
