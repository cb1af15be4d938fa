#pragma once
#include <atomic>
#include <cstddef>
#include <sys/types.h>
#include <thread>

// A server process's resident memory, read from /proc every 20 ms while it lives, for the
// highest figure over a phase.
class ServerMemory {
 public:
  explicit ServerMemory(pid_t pid);
  ~ServerMemory();
  ServerMemory(const ServerMemory&) = delete;
  ServerMemory& operator=(const ServerMemory&) = delete;

  // Resident bytes now, as /proc says; 0 when it cannot be read.
  static std::size_t residentBytes(pid_t pid);
  std::size_t peak() const { return peak_; }

 private:
  pid_t pid_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> peak_{0};
  std::thread thread_;
};
