#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// Clients no game would be, run beside a load phase from loopback addresses of their
// own (127.0.0.0/8 all reaches the server), so the server's per-address cap meets them
// and not the players measured from 127.0.0.1.

// Sockets that each send one byte of a request header a second, for ever; whenever the
// server closes one (its header deadline), another takes its place.
class SlowClients {
 public:
  // Spread over `addresses` source addresses from 127.0.0.2 on.
  SlowClients(int port, std::size_t count, std::size_t addresses);
  ~SlowClients();
  SlowClients(const SlowClients&) = delete;
  SlowClients& operator=(const SlowClients&) = delete;

  std::size_t open() const { return open_; }
  // Sockets the server closed and that were opened again.
  std::size_t reopened() const { return reopened_; }

 private:
  void trickle();

  int port_;
  std::vector<std::string> sources_;
  std::vector<int> sockets_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> open_{0};
  std::atomic<std::size_t> reopened_{0};
  std::thread thread_;
};

// Keep-alive connections from one address that post a new wrong coupon code for a new
// player name as soon as the last one is answered.
class CouponGuesser {
 public:
  CouponGuesser(int port, std::size_t connections, std::string gameName);
  ~CouponGuesser();
  CouponGuesser(const CouponGuesser&) = delete;
  CouponGuesser& operator=(const CouponGuesser&) = delete;

  std::size_t answered() const { return answered_; }

 private:
  void guess(std::size_t connection);

  int port_;
  std::string gameName_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> answered_{0};
  std::vector<std::thread> threads_;
};
