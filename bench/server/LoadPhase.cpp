#include "LoadPhase.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include <fmt/format.h>
#include <httplib.h>

#include "core/KesJson.h"
#include "core/KesText.h"
#include "core/ServerEnvelope.h"

namespace {

using Clock = std::chrono::steady_clock;

bool answeredOk(const httplib::Result& result) {
  if (!result || result->status != 200) return false;
  const auto opened = ServerEnvelope::open(result->body);
  if (!opened) return false;
  const auto answer = KesJson::parse(*opened);
  return answer && KesJson::getInt(*answer, "RESULT") == 0;
}

// The list must already be in ascending order. The rank is rounded down: with 200 values and a
// share of 0.99, 0.99 * 199 = 197.01 picks index 197. An empty list gives 0.
double percentile(std::vector<double>& sorted, double share) {
  if (sorted.empty()) return 0;
  const auto at = static_cast<std::size_t>(share * static_cast<double>(sorted.size() - 1));
  return sorted[at];
}

}  // namespace

LoadResult runPhase(int port, const LoadPhase& phase) {
  const std::size_t connections = std::max<std::size_t>(1, phase.connections);
  const std::size_t each = phase.requests / connections;
  std::vector<std::vector<std::string>> bodies(connections);
  for (std::size_t c = 0; c < connections; ++c) {
    for (std::size_t i = 0; i < each; ++i) bodies[c].push_back(phase.body(c, i));
  }
  std::vector<std::vector<double>> latencies(connections);
  std::atomic<std::size_t> failed{0};
  std::atomic<std::size_t> ready{0};
  std::atomic<bool> go{false};
  const bool timed = phase.duration.count() > 0 && each > 0;
  Clock::time_point end;
  std::vector<std::thread> threads;
  for (std::size_t c = 0; c < connections; ++c) {
    threads.emplace_back([&, c] {
      httplib::Client client("127.0.0.1", port);
      client.set_keep_alive(true);
      client.set_tcp_nodelay(true);
      client.set_read_timeout(30, 0);
      // Connect before the clock starts.
      client.Get("/");
      ++ready;
      while (!go) std::this_thread::yield();
      latencies[c].reserve(each);
      for (std::size_t i = 0; timed ? Clock::now() < end : i < each; ++i) {
        const auto start = Clock::now();
        const auto result = client.Post(phase.page, bodies[c][i % each], "application/x-www-form-urlencoded");
        latencies[c].push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        if (!answeredOk(result)) ++failed;
      }
    });
  }
  while (ready < connections) std::this_thread::yield();
  const auto start = Clock::now();
  end = start + phase.duration;
  go = true;
  for (auto& thread : threads) thread.join();
  LoadResult result;
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  std::vector<double> all;
  for (const auto& one : latencies) all.insert(all.end(), one.begin(), one.end());
  std::sort(all.begin(), all.end());
  result.requests = all.size();
  result.failed = failed;
  result.p50Ms = percentile(all, 0.50);
  result.p99Ms = percentile(all, 0.99);
  return result;
}

std::string sealedForm(const Json& body) {
  std::string form = "data=";
  for (const char c : ServerEnvelope::seal(body.dump())) {
    // isalnum is undefined for a negative char, hence the unsigned copy. A '+' in the sealed text
    // must become %2B, as form decoding would read a bare one as a space.
    const auto u = static_cast<unsigned char>(c);
    if (std::isalnum(u) || c == '-' || c == '_' || c == '.' || c == '~') {
      form.push_back(c);
    } else {
      form += fmt::format("%{:02X}", u);
    }
  }
  return form;
}

std::string loadPlayerId(std::size_t c, std::size_t i, std::size_t players) {
  return fmt::format("load-{}", (c * 7919 + i) % players);
}

LoadPhase playerSavePhase(std::size_t connections, std::size_t requests, std::size_t saveBytes,
                          std::size_t players) {
  const std::string document = KesText::Base64Encode(std::string(saveBytes * 3 / 4, 'g'));
  return {"/stovanel/usersave.php", connections, requests, [document, players](std::size_t c, std::size_t i) {
            return sealedForm({{"USERID", loadPlayerId(c, i, players)}, {"SAVEDATA", document}});
          }};
}
