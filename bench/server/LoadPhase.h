#pragma once
#include <chrono>
#include <cstddef>
#include <functional>
#include <string>

#include "core/KesJson.h"

// One measured run: `requests` POSTs spread over `connections` keep-alive connections,
// each request's form body made beforehand, every answer checked. With a duration, each
// connection sends its share over and over until the duration is over instead.
struct LoadPhase {
  std::string page;
  std::size_t connections = 64;
  std::size_t requests = 0;
  // The url-encoded form body of request i sent on connection c.
  std::function<std::string(std::size_t c, std::size_t i)> body;
  std::chrono::milliseconds duration{0};
};

struct LoadResult {
  std::size_t requests = 0;
  std::size_t failed = 0;
  double seconds = 0;
  double p50Ms = 0;
  double p99Ms = 0;

  double perSecond() const { return seconds > 0 ? static_cast<double>(requests) / seconds : 0; }
};

LoadResult runPhase(int port, const LoadPhase& phase);

// The player of request i on connection c, one of `players` ids.
std::string loadPlayerId(std::size_t c, std::size_t i, std::size_t players);

// The bench's player saves: each a SAVEDATA of about saveBytes for one of `players` ids.
LoadPhase playerSavePhase(std::size_t connections, std::size_t requests, std::size_t saveBytes,
                          std::size_t players);

// The url-encoded form a game page takes: body sealed as its "data" field.
std::string sealedForm(const Json& body);
