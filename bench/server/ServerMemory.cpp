#include "ServerMemory.h"

#include <chrono>
#include <fstream>
#include <string>

ServerMemory::ServerMemory(pid_t pid)
    : pid_(pid), peak_(residentBytes(pid, "VmRSS:")), peakAnonymous_(residentBytes(pid, "RssAnon:")) {
  thread_ = std::thread([this] {
    while (!stopping_) {
      const std::size_t now = residentBytes(pid_, "VmRSS:");
      if (now > peak_) peak_ = now;
      const std::size_t anonymous = residentBytes(pid_, "RssAnon:");
      if (anonymous > peakAnonymous_) peakAnonymous_ = anonymous;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
  });
}

ServerMemory::~ServerMemory() {
  stopping_ = true;
  thread_.join();
}

std::size_t ServerMemory::residentBytes(pid_t pid, const std::string& wanted) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == wanted) {
      std::size_t kib = 0;
      status >> kib;
      return kib * 1024;
    }
  }
  return 0;
}
