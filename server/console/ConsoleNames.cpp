/*
 * Decides whether a Host header names this console. Listen address, configured names and incoming
 * headers all pass through split, so they are compared in one form: lower case, IPv6 in brackets,
 * port apart. The constructor sorts names into those without a port and those tied to one, and
 * allows searches both lists.
 */
#include "server/console/ConsoleNames.h"

#include <algorithm>
#include <cctype>

namespace {

std::string lowered(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower;
}

// The host and the port (empty when none) of "HOST", "HOST:PORT", "[V6]" or "[V6]:PORT";
// a bare IPv6 address is put in brackets.
std::pair<std::string, std::string> split(std::string_view text) {
  const auto colon = text.rfind(':');
  if (!text.empty() && text.front() == '[') {
    const auto close = text.find(']');
    // Only a colon after the bracket starts a port: "[::1]:8081" gives "[::1]" and "8081", while
    // the colons in "[::1]" belong to the address.
    if (close != std::string_view::npos && colon != std::string_view::npos && colon > close) {
      return {lowered(text.substr(0, colon)), std::string(text.substr(colon + 1))};
    }
    return {lowered(text), {}};
  }
  if (colon == std::string_view::npos) return {lowered(text), {}};
  // Two or more colons without brackets can only be an IPv6 address, so "::1" becomes "[::1]" with
  // no port.
  if (text.find(':') != colon) return {"[" + lowered(text) + "]", {}};
  return {lowered(text.substr(0, colon)), std::string(text.substr(colon + 1))};
}

}  // namespace

ConsoleNames::ConsoleNames(const std::string& listenHost, int port, const std::vector<std::string>& names)
    : port_(std::to_string(port)) {
  hosts_.push_back(split(listenHost).first);
  for (const auto& name : names) {
    const auto [host, namePort] = split(name);
    if (namePort.empty()) {
      hosts_.push_back(host);
    } else {
      hostsWithPorts_.push_back(host + ":" + namePort);
    }
  }
}

bool ConsoleNames::allows(std::string_view host) const {
  // A Host header writes an IPv6 address in brackets.
  if (host.find(':') != host.rfind(':') && host.front() != '[') return false;
  const auto [name, port] = split(host);
  // With the console on port 8081, a listed "ops" matches "ops" and "ops:8081", but "ops:443"
  // needs its own entry.
  if (port.empty() || port == port_) {
    if (std::find(hosts_.begin(), hosts_.end(), name) != hosts_.end()) return true;
  }
  return !port.empty() && std::find(hostsWithPorts_.begin(), hostsWithPorts_.end(), name + ":" + port) !=
                              hostsWithPorts_.end();
}
