#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>
#include <vector>

// Clients no game would be, run beside a load phase from loopback addresses (127.0.0.0/8
// all reaches the server): their own, or the measured players' 127.0.0.1, as players
// behind one NAT or balancer share theirs.

// Sockets that each send one byte of a request header a second, for ever; whenever the
// server closes one (its header deadline), another takes its place.
class SlowClients {
 public:
  // Spread over `addresses` source addresses from 127.0.0.`first` on.
  SlowClients(int port, std::size_t count, std::size_t addresses, std::size_t first = 2);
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

// Sockets that each post a save declaring a body of `bodyBytes` and send all of it but
// its last byte, then hold it; whenever the server closes one, another takes its place.
class HeldBodies {
 public:
  // Spread over `addresses` source addresses from 127.0.1.1 on.
  HeldBodies(int port, std::size_t count, std::size_t addresses, std::size_t bodyBytes);
  ~HeldBodies();
  HeldBodies(const HeldBodies&) = delete;
  HeldBodies& operator=(const HeldBodies&) = delete;

  std::size_t open() const { return open_; }
  std::size_t reopened() const { return reopened_; }

 private:
  void hold();

  int port_;
  std::string request_;
  std::vector<std::string> sources_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> open_{0};
  std::atomic<std::size_t> reopened_{0};
  std::thread thread_;
};

// Keep-alive connections, one from each of as many addresses (127.0.2.1 on), that post a
// new wrong coupon code for a new player name as soon as the last one is answered.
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
