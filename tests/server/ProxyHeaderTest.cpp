// The PROXY protocol header as HAProxy writes it, and the broken, partial and
// overlong ones a peer could send instead.
#include <gtest/gtest.h>

#include <string>

#include "server/http/ProxyHeader.h"

namespace {

using Status = ProxyHeader::Status;

// A version 2 header: version and command, family and transport, then what follows.
std::string binary(unsigned char versionCommand, unsigned char familyTransport, const std::string& rest) {
  std::string header("\r\n\r\n\0\r\nQUIT\n", 12);
  header += static_cast<char>(versionCommand);
  header += static_cast<char>(familyTransport);
  header += static_cast<char>(rest.size() >> 8);
  header += static_cast<char>(rest.size() & 0xff);
  return header + rest;
}

const std::string kInet = std::string("\xc0\x00\x02\x01\xc6\x33\x64\x07\x1f\x90\x00\x50", 12);
std::string inet6(const std::string& source) { return source + std::string(16, '\x01') + std::string(4, '\x00'); }
const std::string kV6 = std::string("\x20\x01\x0d\xb8", 4) + std::string(11, '\0') + "\x01";
const std::string kMapped = std::string(10, '\0') + std::string("\xff\xff\xc0\x00\x02\x09", 6);

TEST(ProxyHeader, ReadsWhatHaproxySendsAndRefusesTheRest) {
  const std::string v1 = "PROXY TCP4 192.0.2.1 198.51.100.7 8080 80\r\n";
  const struct {
    const char* name;
    std::string bytes;
    Status status;
    std::size_t size;
    std::string source;
  } cases[] = {
      {"v1 over IPv4, a request after it", v1 + "GET / HTTP/1.1\r\n", Status::Complete, v1.size(), "192.0.2.1"},
      {"v1 over IPv6", "PROXY TCP6 2001:db8::1 2001:db8::2 1 65535\r\n", Status::Complete, 44, "2001:db8::1"},
      {"v1 unknown", "PROXY UNKNOWN\r\n", Status::Complete, 15, ""},
      {"v1 unknown with addresses", "PROXY UNKNOWN ::1 ::1 1 2\r\n", Status::Complete, 27, ""},
      {"v1 begun", "PRO", Status::Partial, 0, ""},
      {"v1 half a line", "PROXY TCP4 192.0.2.1 19", Status::Partial, 0, ""},
      {"v1 IPv6 addresses as TCP4", "PROXY TCP4 ::1 ::1 1 2\r\n", Status::Bad, 0, ""},
      {"v1 port past 65535", "PROXY TCP4 192.0.2.1 198.51.100.7 65536 80\r\n", Status::Bad, 0, ""},
      {"v1 signed port", "PROXY TCP4 192.0.2.1 198.51.100.7 +1 80\r\n", Status::Bad, 0, ""},
      {"v1 a field missing", "PROXY TCP4 192.0.2.1 198.51.100.7 8080\r\n", Status::Bad, 0, ""},
      {"v1 a field too many", "PROXY TCP4 192.0.2.1 198.51.100.7 1 2 3\r\n", Status::Bad, 0, ""},
      {"v1 two spaces", "PROXY TCP4  192.0.2.1 198.51.100.7 1 2\r\n", Status::Bad, 0, ""},
      {"v1 unknown protocol", "PROXY UDP4 192.0.2.1 198.51.100.7 1 2\r\n", Status::Bad, 0, ""},
      {"v1 no line end within 107 bytes", "PROXY TCP4 " + std::string(100, '1'), Status::Bad, 0, ""},
      {"an HTTP request", "GET / HTTP/1.1\r\n\r\n", Status::Absent, 0, ""},
      {"v2 over IPv4", binary(0x21, 0x11, kInet), Status::Complete, 28, "192.0.2.1"},
      {"v2 over IPv6", binary(0x21, 0x21, inet6(kV6)), Status::Complete, 52, "2001:db8::1"},
      {"v2 IPv4 mapped in IPv6", binary(0x21, 0x21, inet6(kMapped)), Status::Complete, 52, "192.0.2.9"},
      {"v2 with extensions after the addresses", binary(0x21, 0x11, kInet + std::string("\x04\x00\x04" "abcd", 7)), Status::Complete, 35,
       "192.0.2.1"},
      {"v2 local (a health check)", binary(0x20, 0x00, ""), Status::Complete, 16, ""},
      {"v2 local whatever its family", binary(0x20, 0x11, kInet), Status::Complete, 28, ""},
      {"v2 unspecified family", binary(0x21, 0x00, ""), Status::Complete, 16, ""},
      {"v2 local socket", binary(0x21, 0x31, std::string(216, 'u')), Status::Complete, 232, ""},
      {"v2 signature begun", std::string("\r\n\r\n\0\r", 6), Status::Partial, 0, ""},
      {"v2 fixed part begun", binary(0x21, 0x11, kInet).substr(0, 14), Status::Partial, 0, ""},
      {"v2 addresses begun", binary(0x21, 0x11, kInet).substr(0, 20), Status::Partial, 0, ""},
      {"v2 version 1", binary(0x11, 0x11, kInet), Status::Bad, 0, ""},
      {"v2 unknown command", binary(0x22, 0x11, kInet), Status::Bad, 0, ""},
      {"v2 unknown family", binary(0x21, 0x41, kInet), Status::Bad, 0, ""},
      {"v2 datagrams", binary(0x21, 0x12, kInet), Status::Bad, 0, ""},
      {"v2 IPv4 addresses cut short", binary(0x21, 0x11, kInet.substr(0, 8)), Status::Bad, 0, ""},
      {"v2 IPv6 addresses cut short", binary(0x21, 0x21, kInet), Status::Bad, 0, ""},
      {"v2 longer than allowed, told before it arrives", binary(0x21, 0x11, std::string(2000, 'x')).substr(0, 16),
       Status::Bad, 0, ""},
  };
  for (const auto& c : cases) {
    const auto header = ProxyHeader::read(c.bytes, 1024);
    EXPECT_EQ(header.status, c.status) << c.name;
    EXPECT_EQ(header.size, c.size) << c.name;
    EXPECT_EQ(header.source, c.source) << c.name;
  }
}

}  // namespace
