// Any bytes as the start of a connection from a trusted proxy: its PROXY header (either
// version) and an X-Forwarded-For value. A header read as complete must lie within the
// bytes and name a real address or none; nothing may end the server.
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include <boost/asio/ip/address.hpp>

#include "server/http/ProxyHeader.h"
#include "server/http/TrustedProxies.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto header = ProxyHeader::read(bytes, 4096);
  if (header.status == ProxyHeader::Status::Complete) {
    if (header.size == 0 || header.size > bytes.size()) std::abort();
    boost::system::error_code error;
    if (!header.source.empty()) boost::asio::ip::make_address(header.source, error);
    if (error) std::abort();
  } else if (header.size != 0 || !header.source.empty()) {
    std::abort();
  }
  static const TrustedProxies proxies({"127.0.0.1", "10.0.0.0/8"});
  const auto client = proxies.clientOf("127.0.0.1", bytes);
  boost::system::error_code error;
  boost::asio::ip::make_address(client, error);
  if (error) std::abort();
  return 0;
}
