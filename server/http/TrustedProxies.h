#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

// The peers whose word on a client's address the server takes: a PROXY protocol header
// or X-Forwarded-For from one of them names the client; from anyone else, neither does.
class TrustedProxies {
 public:
  TrustedProxies() = default;
  // Each entry an address ("10.0.0.5", "::1") or a network ("10.0.0.0/8"); throws
  // std::invalid_argument naming the first entry that is neither.
  explicit TrustedProxies(const std::vector<std::string>& entries);

  bool trusts(const std::string& address) const;

  // The address a request came from: the connection's own, or, while that is a trusted
  // proxy's, the nearest one X-Forwarded-For (its lines joined by commas) names before
  // it. An entry that is not an address ends the walk at the last one trusted.
  std::string clientOf(const std::string& connectionAddress, std::string_view forwardedFor) const;

 private:
  // Every network as IPv6, IPv4 ones mapped.
  struct Network {
    std::array<unsigned char, 16> bytes{};
    unsigned prefix = 0;
  };

  std::vector<Network> networks_;
};
