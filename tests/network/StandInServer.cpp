/*
 * Opens loopback sockets for testing failed connections: one listens but never accepts, the other
 * is closed again so that its port refuses.
 */
#include "StandInServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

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
  // Port 0 in the bind let the system pick a free port; getsockname() tells which one it gave.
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

int closedPort() {
  int port = 0;
  close(listeningSocket(port));
  return port;
}
