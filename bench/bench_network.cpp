// One engine frame of the play scene while server requests wait on a server that takes
// the connections and never answers: the frame costs the same with 50 requests in flight
// as with none, because a request is only polled, never waited on.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "desktop/StartUp.h"
#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "services/HttpTransfer.h"

namespace {

// Polls its requests every frame, as the network manager polls its one.
class TransferPoller : public BehaviourOf<TransferPoller> {
 public:
  static constexpr const char* kTypeName = "BenchTransferPoller";
  std::vector<std::shared_ptr<HttpTransfer>> transfers;
  int running = 0;
  void update() override {
    running = 0;
    for (const auto& transfer : transfers) {
      running += transfer->poll() ? 0 : 1;
    }
  }
};

// A listening socket on 127.0.0.1 that never accepts: connections wait in its backlog.
int silentListener(int& port) {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  listen(fd, 128);
  socklen_t length = sizeof address;
  getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length);
  port = ntohs(address.sin_port);
  return fd;
}

void BM_PlayFrameWithRequestsInFlight(benchmark::State& state) {
  const int requests = static_cast<int>(state.range(0));
  int port = 0;
  const int listener = silentListener(port);
  Preferences::open(":memory:");
  Engine engine;
  if (!StartUp::begin(engine, "SceneGame", 0)) {
    state.SkipWithError("the play scene did not start");
    close(listener);
    return;
  }
  auto* poller = Scene::create("BenchRequests")->addComponent<TransferPoller>();
  const std::string url = "http://127.0.0.1:" + std::to_string(port) + "/stovanel/usersave.php";
  for (int i = 0; i < requests; ++i) {
    poller->transfers.push_back(HttpTransfer::postForm(url, "data", "d41d8cd98f00b204e9800998ecf8427e|", {5.0, 600.0}));
  }
  engine.step(1.0f / 60.0f);
  for (auto _ : state) {
    engine.step(1.0f / 60.0f);
  }
  if (poller->running != requests) {
    state.SkipWithError("a request ended while the server was silent");
  }
  state.counters["in_flight"] = poller->running;
  Preferences::close();
  close(listener);
}

}  // namespace

BENCHMARK(BM_PlayFrameWithRequestsInFlight)->Arg(0)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
