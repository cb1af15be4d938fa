/*
 * Forwards the game's advert calls to the AdvertHub of the current engine, which deals with the
 * service, the listeners and the posted events. Apart from unsubscribe, these functions go through
 * hub() and need a current engine, as its pointer is used unchecked. Unsubscribe goes through a
 * static function of the hub instead.
 */
#include "engine/PlatformHub.h"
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

using AdvertHub = PlatformHub<AdvertService, AdvertEvent, NoAdvertService>;
AdvertHub& hub() { return Engine::current()->service<AdvertHub>(); }
}  // namespace

namespace Adverts {
AdvertService& service() { return hub().service(); }
void install(std::unique_ptr<AdvertService> service) { hub().install(std::move(service)); }
int subscribe(Listener listener) { return hub().subscribe(std::move(listener)); }
void unsubscribe(int subscription) { AdvertHub::unsubscribeCurrent(subscription); }
void post(AdvertEvent event) { hub().post(std::move(event)); }
// The event's other fields keep their defaults.
void post(AdvertEventKind kind) {
  AdvertEvent event;
  event.kind = kind;
  post(std::move(event));
}
}  // namespace Adverts
