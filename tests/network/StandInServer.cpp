/*
 * Implements two socket servers that misbehave on purpose, and a helper that finds a port nobody
 * listens on. SilentServer listens but does not accept, so a client connects and waits.
 * StreamingServer serves one connection on its own thread, which its destructor stops and joins
 * before closing the sockets.
 */
#include "StandInServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <stdexcept>

namespace {

int listeningSocket(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  if (fd < 0 || bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
    throw std::runtime_error("bind");
  }
  // The port was left at zero, so the system picked a free one at bind; getsockname reads it back.
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

}  // namespace

SilentServer::SilentServer() {
  socket_ = listeningSocket(port_);
  if (listen(socket_, 64) != 0) throw std::runtime_error("listen");
}

SilentServer::~SilentServer() { close(socket_); }

StreamingServer::StreamingServer(std::string head, std::optional<std::size_t> bodyBytes)
    : head_(std::move(head)), bodyBytes_(bodyBytes) {
  socket_ = listeningSocket(port_);
  if (listen(socket_, 8) != 0) throw std::runtime_error("listen");
  thread_ = std::thread([this] { serve(); });
}

StreamingServer::~StreamingServer() {
  stopping_ = true;
  // Wakes a send blocked on a client that stopped reading; the socket is closed only
  // once the thread is done with it.
  if (client_ >= 0) shutdown(client_, SHUT_RDWR);
  thread_.join();
  if (client_ >= 0) close(client_);
  close(socket_);
}

void StreamingServer::serve() {
  pollfd waiting{socket_, POLLIN, 0};
  // Waits in steps of 50 ms, so that stopping_ is noticed and the join ends even if no client ever
  // connects.
  while (!stopping_ && poll(&waiting, 1, 50) == 0) {
  }
  if (stopping_) return;
  const int client = accept(socket_, nullptr, nullptr);
  client_ = client;
  // The request's head; its body, if any, is left unread.
  std::string request;
  char buffer[4096];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t got = recv(client, buffer, sizeof buffer, 0);
    if (got <= 0) break;
    request.append(buffer, static_cast<std::size_t>(got));
  }
  const std::string chunk(64 * 1024, 'x');
  bool open = send(client, head_.data(), head_.size(), MSG_NOSIGNAL) == static_cast<ssize_t>(head_.size());
  std::size_t sent = 0;
  while (open && !stopping_ && (!bodyBytes_ || sent < *bodyBytes_)) {
    // Cuts the last piece to size: for 100000 bytes, a full 65536 is followed by at most 34464.
    const std::size_t bytes = bodyBytes_ ? std::min(chunk.size(), *bodyBytes_ - sent) : chunk.size();
    const ssize_t put = send(client, chunk.data(), bytes, MSG_NOSIGNAL);
    open = put > 0;
    sent += open ? static_cast<std::size_t>(put) : 0;
  }
  // The end of the body, for an answer that does not say its length.
  shutdown(client, SHUT_WR);
}

int closedPort() {
  int port = 0;
  // The socket was bound but never listened, and closing it leaves a port number that was free a
  // moment ago.
  close(listeningSocket(port));
  return port;
}
