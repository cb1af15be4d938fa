#pragma once
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/Engine.h"

// One phone service of the running engine (adverts, social): the installed
// implementation, the game's listeners and the events waiting for the game thread.
// Delivery comes after the frame's updates; events posted while it runs wait for the
// next frame, so a listener never hears an answer to its own call from inside that call.
// `None` is the service in place until one is installed. A service with a poll() is
// polled once a frame on the game thread, before the frame's events are delivered.
template <typename Service, typename Event, typename None>
class PlatformHub : public FrameSystem {
 public:
  static constexpr Engine::Phase kPhase = Engine::Phase::AfterUpdate;
  using Listener = std::function<void(const Event&)>;
  explicit PlatformHub(Engine&) {}

  Service& service() { return *mp_Service; }
  void install(std::unique_ptr<Service> service) {
    mp_Service = service ? std::move(service) : std::make_unique<None>();
    std::lock_guard lock(m_Mutex);
    mlst_Pending.clear();
  }
  int subscribe(Listener listener) {
    mlst_Listeners.emplace(++mn_LastSubscription, std::move(listener));
    return mn_LastSubscription;
  }
  void unsubscribe(int subscription) { mlst_Listeners.erase(subscription); }
  // Safe from any thread.
  void post(Event event) {
    std::lock_guard lock(m_Mutex);
    mlst_Pending.push_back(std::move(event));
  }

  void step(float, float) override {
    if constexpr (requires(Service& s) { s.poll(); }) {
      mp_Service->poll();
    }
    std::vector<Event> due;
    {
      std::lock_guard lock(m_Mutex);
      due.swap(mlst_Pending);
    }
    for (const Event& event : due) {
      // A copy: a listener may subscribe or unsubscribe while hearing the event.
      const auto listeners = mlst_Listeners;
      for (const auto& [id, listener] : listeners) {
        if (mlst_Listeners.count(id) != 0) {
          listener(event);
        }
      }
    }
  }

  // Unsubscribes from the current engine's hub, if it still has one (a listener may
  // outlive the engine's services at shutdown).
  static void unsubscribeCurrent(int subscription) {
    if (Engine* engine = Engine::current()) {
      if (PlatformHub* found = engine->findService<PlatformHub>()) {
        found->unsubscribe(subscription);
      }
    }
  }

 private:
  std::unique_ptr<Service> mp_Service = std::make_unique<None>();
  std::map<int, Listener> mlst_Listeners;
  int mn_LastSubscription = 0;
  std::mutex m_Mutex;
  std::vector<Event> mlst_Pending;
};
