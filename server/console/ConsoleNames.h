#pragma once
#include <string>
#include <string_view>
#include <vector>

// The names the console answers to: its listen address and the names operators reach it
// by. Any other Host header (a page of another site whose name was pointed at the
// console's address, say) gets no page.
class ConsoleNames {
 public:
  // names: "HOST" (with or without the console's port) or "HOST:PORT" (with that one).
  ConsoleNames(const std::string& listenHost, int port, const std::vector<std::string>& names);

  bool allows(std::string_view host) const;

 private:
  std::string port_;
  // Lower case; IPv6 addresses in brackets, as a Host header writes them.
  std::vector<std::string> hosts_;
  std::vector<std::string> hostsWithPorts_;
};
