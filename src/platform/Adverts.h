#pragma once
#include <functional>
#include <memory>
#include <string>

// The platform's mobile-advertising service: full-screen interstitials and rewarded
// videos. A phone build puts its advert SDK behind AdvertService; the game reaches the
// current one through Adverts::service() and hears its events through Adverts::subscribe.
//
// What an implementation must do:
// - Tell the game what happened only through Adverts::post. Posting is safe from any
//   thread (an SDK's callbacks usually arrive on its own); the engine hands the events
//   to the game on the game thread, once per frame, in the order they were posted.
// - Never answer from inside a call as if the answer came later: a load or show may post
//   at once, but the game hears it only at the next delivery, never re-entrantly.
// - For a rewarded video: RewardedStarted when playback begins, RewardEarned when the
//   player has watched enough, then RewardedClosed when the video goes away. Earned must
//   be posted before closed: the game tells a finished video from one closed early by
//   whether earned came first. A video closed early posts closed without earned.
// - A rewarded load that fails posts RewardedLoadFailed (and nothing else for that
//   load); one that works posts RewardedLoaded. The game retries failed loads itself.
// - Hold at most one loaded interstitial and one loaded rewarded video; a show uses the
//   loaded one up. Calls made before isInitialised() is true, or with nothing loaded,
//   do nothing and post nothing.
// - Keep the application and advert-unit identifiers to itself.
enum class AdvertEventKind {
  InterstitialLoaded,
  InterstitialOpened,
  InterstitialClosed,
  RewardedLoaded,
  RewardedStarted,
  RewardEarned,
  RewardedClosed,
  RewardedLoadFailed,
};

struct AdvertEvent {
  AdvertEventKind kind = AdvertEventKind::InterstitialLoaded;
  // RewardEarned: what the service says was earned (the game gives its own reward).
  std::string product;
  double amount = 0.0;
  // RewardedLoadFailed: the service's error code.
  int code = 0;
};

class AdvertService {
 public:
  virtual ~AdvertService() = default;
  // Starts the service; may take time (and fail), so the game asks again until
  // isInitialised() is true.
  virtual void initialise() = 0;
  virtual bool isInitialised() const = 0;
  virtual void loadInterstitial() = 0;
  virtual bool interstitialReady() const = 0;
  virtual void showInterstitial() = 0;
  virtual void loadRewarded() = 0;
  virtual void showRewarded() = 0;
};

namespace Adverts {
// The current service of the running engine. Until one is installed it is a service
// that never initialises, so every advert call is harmless.
AdvertService& service();
// Replaces the current service; events already posted by the old one are dropped.
void install(std::unique_ptr<AdvertService> service);

// Called on the game thread for each delivered event.
using Listener = std::function<void(const AdvertEvent&)>;
// The number to unsubscribe with.
int subscribe(Listener listener);
void unsubscribe(int subscription);

// For implementations: queues an event for the next delivery.
void post(AdvertEvent event);
void post(AdvertEventKind kind);
}  // namespace Adverts
