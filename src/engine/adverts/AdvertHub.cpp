#include <map>
#include <mutex>
#include <vector>

#include "engine/Engine.h"
#include "platform/Adverts.h"

namespace {
// No advertising on this platform: never initialised, so nothing loads or shows.
class NoAdvertService : public AdvertService {
 public:
  void initialise() override {}
  bool isInitialised() const override { return false; }
  void loadInterstitial() override {}
  bool interstitialReady() const override { return false; }
  void showInterstitial() override {}
  void loadRewarded() override {}
  void showRewarded() override {}
};

// The engine's current advertising service, its listeners and the events waiting for
// the game thread. Delivery comes after the frame's updates; events posted while it
// runs wait for the next frame, so a listener never hears an answer to its own call
// from inside that call.
class AdvertHub : public FrameSystem {
 public:
  static constexpr Engine::Phase kPhase = Engine::Phase::AfterUpdate;
  explicit AdvertHub(Engine&) {}

  AdvertService& service() { return *mp_Service; }
  void install(std::unique_ptr<AdvertService> service) {
    mp_Service = service ? std::move(service) : std::make_unique<NoAdvertService>();
    std::lock_guard lock(m_Mutex);
    mlst_Pending.clear();
  }
  int subscribe(Adverts::Listener listener) {
    mlst_Listeners.emplace(++mn_LastSubscription, std::move(listener));
    return mn_LastSubscription;
  }
  void unsubscribe(int subscription) { mlst_Listeners.erase(subscription); }
  void post(AdvertEvent event) {
    std::lock_guard lock(m_Mutex);
    mlst_Pending.push_back(std::move(event));
  }

  void step(float, float) override {
    std::vector<AdvertEvent> due;
    {
      std::lock_guard lock(m_Mutex);
      due.swap(mlst_Pending);
    }
    for (const AdvertEvent& event : due) {
      // A copy: a listener may subscribe or unsubscribe while hearing the event.
      const auto listeners = mlst_Listeners;
      for (const auto& [id, listener] : listeners) {
        if (mlst_Listeners.count(id) != 0) {
          listener(event);
        }
      }
    }
  }

 private:
  std::unique_ptr<AdvertService> mp_Service = std::make_unique<NoAdvertService>();
  std::map<int, Adverts::Listener> mlst_Listeners;
  int mn_LastSubscription = 0;
  std::mutex m_Mutex;
  std::vector<AdvertEvent> mlst_Pending;
};

AdvertHub& hub() { return Engine::current()->service<AdvertHub>(); }
}  // namespace

namespace Adverts {
AdvertService& service() { return hub().service(); }
void install(std::unique_ptr<AdvertService> service) { hub().install(std::move(service)); }
int subscribe(Listener listener) { return hub().subscribe(std::move(listener)); }
void unsubscribe(int subscription) {
  if (Engine* engine = Engine::current()) {
    if (AdvertHub* found = engine->findService<AdvertHub>()) {
      found->unsubscribe(subscription);
    }
  }
}
void post(AdvertEvent event) { hub().post(std::move(event)); }
void post(AdvertEventKind kind) {
  AdvertEvent event;
  event.kind = kind;
  post(std::move(event));
}
}  // namespace Adverts
