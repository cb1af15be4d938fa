/*
 * Recognises a PROXY protocol header at the start of a connection's bytes and takes the client's
 * address out of it. read() compares the bytes with the two openings and hands a full match to
 * readText() or readBinary(). Nothing is kept between calls, so after Partial the caller has to
 * pass the same bytes again with more behind them. Only a Complete result carries a size, and a
 * source where the header names one.
 */
#include "server/http/ProxyHeader.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include <boost/asio/ip/address.hpp>

namespace {

constexpr std::string_view kTextStart = "PROXY ";
// The length is given because the signature holds a zero byte at index 4, where a view made from a
// plain C string would end.
constexpr std::string_view kBinaryStart{"\r\n\r\n\0\r\nQUIT\n", 12};
constexpr std::size_t kTextMaxSize = 107;
constexpr std::size_t kBinaryFixedSize = 16;

using Status = ProxyHeader::Status;

ProxyHeader bad() { return {Status::Bad, 0, {}}; }

// Whether bytes begin with start, may still do so, or do not.
Status startsWith(std::string_view bytes, std::string_view start) {
  // Only the length both share is compared: "PRO" agrees as far as it goes and is Partial, "GET"
  // differs at once and is Absent, and no bytes at all are Partial.
  const std::size_t common = std::min(bytes.size(), start.size());
  if (bytes.substr(0, common) != start.substr(0, common)) return Status::Absent;
  return bytes.size() < start.size() ? Status::Partial : Status::Complete;
}

// A plain address as its own family's text; a v4-mapped IPv6 one as IPv4, as sockets
// from IPv4 clients are named.
std::string addressText(const boost::asio::ip::address& address) {
  if (address.is_v6() && address.to_v6().is_v4_mapped()) {
    return boost::asio::ip::make_address_v4(boost::asio::ip::v4_mapped, address.to_v6()).to_string();
  }
  return address.to_string();
}

bool isPort(std::string_view text) {
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  // from_chars takes neither a sign nor leading spaces for an unsigned value; comparing end
  // refuses "80x", and the last test refuses 65536 to 99999, which five digits still allow.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value <= 65535;
}

// "PROXY TCP4 SOURCE DESTINATION SOURCEPORT DESTINATIONPORT\r\n", or TCP6, or UNKNOWN
// followed by anything.
ProxyHeader readText(std::string_view bytes) {
  // The line end has to lie wholly within the first 107 bytes. Without one, 106 bytes are still
  // Partial, but 107 are Bad, so a peer that never ends its line is not waited for.
  const auto end = bytes.substr(0, kTextMaxSize).find("\r\n");
  if (end == std::string_view::npos) return bytes.size() < kTextMaxSize ? ProxyHeader{Status::Partial, 0, {}} : bad();
  // The caller has matched all of kTextStart, which holds no line end, so end is at least 6 and
  // the subtraction cannot wrap.
  const std::string_view line = bytes.substr(kTextStart.size(), end - kTextStart.size());
  const std::size_t size = end + 2;
  if (line == "UNKNOWN" || line.substr(0, 8) == "UNKNOWN ") return {Status::Complete, size, {}};
  // Five fields, one space between each.
  std::array<std::string_view, 5> fields;
  std::string_view rest = line;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    const auto space = rest.find(' ');
    const bool last = i + 1 == fields.size();
    // A space must follow the first four fields and must not follow the fifth, so four fields or
    // six are both Bad. Two spaces in a row give an empty field, refused below.
    if (last != (space == std::string_view::npos)) return bad();
    fields[i] = rest.substr(0, space);
    if (fields[i].empty()) return bad();
    rest = last ? std::string_view{} : rest.substr(space + 1);
  }
  const bool v4 = fields[0] == "TCP4";
  if (!v4 && fields[0] != "TCP6") return bad();
  boost::system::error_code sourceError;
  boost::system::error_code destinationError;
  const auto source = boost::asio::ip::make_address(std::string(fields[1]), sourceError);
  const auto destination = boost::asio::ip::make_address(std::string(fields[2]), destinationError);
  // Both addresses must be of the announced family, though only the source is returned.
  if (sourceError || destinationError || source.is_v4() != v4 || destination.is_v4() != v4) return bad();
  if (!isPort(fields[3]) || !isPort(fields[4])) return bad();
  return {Status::Complete, size, addressText(source)};
}

// Where char is signed, a byte of 0x80 or more would turn negative and spoil the length and the
// shifts; the cast prevents that.
std::uint8_t byteAt(std::string_view bytes, std::size_t at) { return static_cast<std::uint8_t>(bytes[at]); }

// 12 bytes of signature, version and command, family and transport, the length of what
// follows (addresses, then extensions we skip), big-endian.
ProxyHeader readBinary(std::string_view bytes, std::size_t maxSize) {
  if (bytes.size() < kBinaryFixedSize) return {Status::Partial, 0, {}};
  const std::uint8_t versionCommand = byteAt(bytes, 12);
  const std::uint8_t familyTransport = byteAt(bytes, 13);
  // Bytes 0x01 0x02 give 258, so the whole header takes 274 bytes.
  const std::size_t length = (std::size_t{byteAt(bytes, 14)} << 8) | byteAt(bytes, 15);
  const std::size_t size = kBinaryFixedSize + length;
  // Judged before waiting for the rest: a header announcing more than maxSize is Bad from its
  // first 16 bytes, not Partial until they arrive.
  if (versionCommand >> 4 != 2 || size > maxSize) return bad();
  const unsigned command = versionCommand & 0x0f;
  if (command > 1) return bad();
  const unsigned family = familyTransport >> 4;
  const unsigned transport = familyTransport & 0x0f;
  if (family > 3 || transport > 2) return bad();
  if (bytes.size() < size) return {Status::Partial, 0, {}};
  // LOCAL: the proxy speaking for itself, whatever it says of addresses.
  if (command == 0 || family == 0 || family == 3) return {Status::Complete, size, {}};
  if (transport != 1) return bad();  // only a stream carries HTTP
  const std::string_view addresses = bytes.substr(kBinaryFixedSize, length);
  if (family == 1) {
    // Two 4-byte addresses and two 2-byte ports, the source address first. Longer content is fine:
    // the rest is skipped but still counted in size.
    if (addresses.size() < 12) return bad();
    boost::asio::ip::address_v4::bytes_type source;
    std::copy_n(addresses.begin(), source.size(), source.begin());
    return {Status::Complete, size, addressText(boost::asio::ip::address_v4(source))};
  }
  // The same layout with 16-byte addresses.
  if (addresses.size() < 36) return bad();
  boost::asio::ip::address_v6::bytes_type source;
  std::copy_n(addresses.begin(), source.size(), source.begin());
  return {Status::Complete, size, addressText(boost::asio::ip::address_v6(source))};
}

}  // namespace

ProxyHeader ProxyHeader::read(std::string_view bytes, std::size_t maxSize) {
  // The two openings differ in their first byte, so one byte is enough to settle which form is
  // being read.
  if (const auto text = startsWith(bytes, kTextStart); text != Status::Absent) {
    return text == Status::Partial ? ProxyHeader{Status::Partial, 0, {}} : readText(bytes);
  }
  if (const auto binary = startsWith(bytes, kBinaryStart); binary != Status::Absent) {
    return binary == Status::Partial ? ProxyHeader{Status::Partial, 0, {}} : readBinary(bytes, maxSize);
  }
  return {};
}
