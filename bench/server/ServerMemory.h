#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <sys/types.h>
#include <thread>

// A server process's resident memory, read from /proc every 20 ms while it lives, for the
// highest figures over a phase: all of it, and its anonymous part (the heap, where request
// bytes live, without the database's mapped files and caches of files).
class ServerMemory {
 public:
  explicit ServerMemory(pid_t pid);
  ~ServerMemory();
  ServerMemory(const ServerMemory&) = delete;
  ServerMemory& operator=(const ServerMemory&) = delete;

  // Resident bytes now, as /proc's field ("VmRSS:", "RssAnon:") says; 0 when it cannot be read.
  static std::size_t residentBytes(pid_t pid, const std::string& field);
  std::size_t peak() const { return peak_; }
  std::size_t peakAnonymous() const { return peakAnonymous_; }

 private:
  pid_t pid_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> peak_{0};
  std::atomic<std::size_t> peakAnonymous_{0};
  std::thread thread_;
};
