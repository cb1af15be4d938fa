/*
 * Decides whose word on a client's address is taken, and follows X-Forwarded-For back from the
 * connection towards the client. The constructor turns each entry into an IPv6 network and prefix
 * length, trusts() converts an address the same way and compares leading bits, and clientOf() asks
 * trusts() again at each step. Mapping IPv4 into IPv6 lets one comparison serve both families.
 * With no networks, clientOf() returns the connection's own address.
 */
#include "server/http/TrustedProxies.h"

#include <charconv>
#include <optional>
#include <stdexcept>

#include <boost/asio/ip/address.hpp>

namespace asio = boost::asio;

namespace {

std::optional<asio::ip::address_v6> asV6(std::string_view text) {
  boost::system::error_code error;
  const auto address = asio::ip::make_address(std::string(text), error);
  if (error) return std::nullopt;
  if (address.is_v4()) return asio::ip::make_address_v6(asio::ip::v4_mapped, address.to_v4());
  return address.to_v6();
}

bool within(const asio::ip::address_v6::bytes_type& address, const std::array<unsigned char, 16>& network,
            unsigned prefix) {
  // Bits are compared from the top of each byte: a prefix of 12 covers byte 0 and the upper half
  // of byte 1, and 0 matches any address. The constructor keeps the prefix within 128, so the
  // index stays inside the 16 bytes.
  for (unsigned bit = 0; bit < prefix; ++bit) {
    const unsigned mask = 0x80u >> (bit % 8);
    if ((address[bit / 8] & mask) != (network[bit / 8] & mask)) return false;
  }
  return true;
}

std::string_view trimmed(std::string_view text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

// An X-Forwarded-For entry as an address: some proxies add the port ("1.2.3.4:80",
// "[::1]:80").
std::optional<std::string> entryAddress(std::string_view entry) {
  entry = trimmed(entry);
  if (!entry.empty() && entry.front() == '[') {
    const auto close = entry.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    // What follows the bracket is dropped unread, so "[::1]:80" leaves "::1".
    entry = entry.substr(1, close - 1);
  } else if (entry.find(':') == entry.rfind(':') && entry.find(':') != std::string_view::npos) {
    // Exactly one colon means IPv4 with a port, since an IPv6 address has at least two; "::1"
    // stays whole.
    entry = entry.substr(0, entry.find(':'));
  }
  boost::system::error_code error;
  const auto address = asio::ip::make_address(std::string(entry), error);
  if (error) return std::nullopt;
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return asio::ip::make_address_v4(asio::ip::v4_mapped, address.to_v6()).to_string();
  }
  return address.to_string();
}

}  // namespace

TrustedProxies::TrustedProxies(const std::vector<std::string>& entries) {
  for (const auto& entry : entries) {
    const auto slash = entry.find('/');
    const auto address = asV6(std::string_view(entry).substr(0, slash));
    const bool v4 = address && address->is_v4_mapped();
    unsigned prefix = 128;
    if (slash != std::string::npos) {
      const std::string_view text = std::string_view(entry).substr(slash + 1);
      const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), prefix);
      if (text.empty() || error != std::errc{} || end != text.data() + text.size() || prefix > (v4 ? 32u : 128u)) {
        throw std::invalid_argument("not an address or network: " + entry);
      }
      // A mapped IPv4 address has its own bits after the first 96, so a /8 is stored as 104.
      // Without a slash, 128 already means the one address.
      if (v4) prefix += 96;
    }
    if (!address) throw std::invalid_argument("not an address or network: " + entry);
    networks_.push_back({address->to_bytes(), prefix});
  }
}

bool TrustedProxies::trusts(const std::string& address) const {
  const auto parsed = asV6(address);
  if (!parsed) return false;
  const auto bytes = parsed->to_bytes();
  for (const auto& network : networks_) {
    if (within(bytes, network.bytes, network.prefix)) return true;
  }
  return false;
}

std::string TrustedProxies::clientOf(const std::string& connectionAddress, std::string_view forwardedFor) const {
  std::string client = connectionAddress;
  // Goes from the right, the end nearest the server. For "A, B, C" with the connection and C
  // listed but not B, client becomes C, then B, and A is never read. Each turn shortens
  // forwardedFor, so the loop ends.
  while (trusts(client) && !trimmed(forwardedFor).empty()) {
    const auto comma = forwardedFor.rfind(',');
    const std::string_view entry = comma == std::string_view::npos ? forwardedFor : forwardedFor.substr(comma + 1);
    forwardedFor = comma == std::string_view::npos ? std::string_view{} : forwardedFor.substr(0, comma);
    const auto address = entryAddress(entry);
    // An empty entry, as after a trailing comma, stops here too.
    if (!address) break;
    client = *address;
  }
  return client;
}
