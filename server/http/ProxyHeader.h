#pragma once
#include <cstddef>
#include <string>
#include <string_view>

// The PROXY protocol header (version 1, a text line, or version 2, binary) that a proxy
// such as HAProxy puts before a connection's first request to say whom it carries.
struct ProxyHeader {
  enum class Status {
    Absent,    // the bytes begin something else
    Partial,   // they may still become a header: read more
    Bad,       // a header, but broken, or longer than allowed
    Complete,
  };

  Status status = Status::Absent;
  // The bytes the header takes, when complete.
  std::size_t size = 0;
  // The client's address; empty when the header names none (version 2's LOCAL command,
  // an unspecified or local-socket family, version 1's UNKNOWN): the proxy's own
  // connection, such as its health check.
  std::string source;

  // maxSize bounds a version 2 header with its extensions; version 1 is at most 107 bytes.
  static ProxyHeader read(std::string_view bytes, std::size_t maxSize);
};
