#pragma once
#include <atomic>
#include <cstddef>
#include <string>
#include <thread>

// An operator with the console's health page open beside a load phase: signs in as a
// browser would (the sign-in page for its form token and cookie, then the form), then
// fetches /health once a second, as the page's own script does, until destroyed.
class ConsoleWatcher {
 public:
  // Throws std::runtime_error when the sign-in fails.
  ConsoleWatcher(int consolePort, const std::string& name, const std::string& password);
  ~ConsoleWatcher();
  ConsoleWatcher(const ConsoleWatcher&) = delete;
  ConsoleWatcher& operator=(const ConsoleWatcher&) = delete;

  // Health pages answered with their figures, and fetches that were not.
  std::size_t pages() const { return pages_; }
  std::size_t failed() const { return failed_; }

 private:
  void watch();

  int port_;
  std::string session_;
  std::atomic<bool> stopping_{false};
  std::atomic<std::size_t> pages_{0};
  std::atomic<std::size_t> failed_{0};
  std::thread thread_;
};
