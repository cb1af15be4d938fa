#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

// The platform's social service (Google Play Games on Android, Game Center on iOS):
// sign-in, the player id, leaderboards, and the device's push id. A phone build puts its
// SDK behind SocialService; the game reaches the current one through Social::service()
// and hears its events through Social::subscribe.
//
// What an implementation must do:
// - Report state() truthfully at every moment: CONNECTING from connect() until the
//   platform has answered, then CONNECTED or DISCONNECTED; DISCONNECTED after
//   disconnect(). UNDEFINED only before the first connect().
// - Tell the game how a connect() or disconnect() ended, and what became of a push-id
//   request, only through Social::post. Posting is safe from any thread; the engine hands
//   the events to the game on the game thread once per frame, in the order posted, never
//   from inside the call that caused them.
// - connect(): post Connected when the player is signed in, ConnectionFailed when the
//   platform or the player refused. A connect() while CONNECTING or CONNECTED does
//   nothing. disconnect(): post Disconnected once the player is signed out.
// - playerId(): the platform's stable id of the signed-in player; empty unless CONNECTED.
//   The game's servers key backups, coupons and rewards on it, so it must never change
//   for the same player and never be shared by two players.
// - submitScore(): record the score on the leaderboard of that id (the game's six ids
//   are "LB_ARTEFACT", "LB_TOUCHCOUNT", "LB_BUFFCOUNT", "LB_PLAYTIME", "LB_BLOCKTOTAL",
//   "LB_GOLDTOTAL"); failures are the platform's to retry or drop, never the game's.
// - showLeaderboard(): open the platform's own screen for that leaderboard.
// - requestPushId(): ask for the device's push id (on Android, after starting the push
//   messaging service and registering the device with it) and post PushIdLoaded with it,
//   or PushIdFailed when the platform refuses or has none.
// - poll() is called once a frame on the game thread: a service may do its waiting
//   there instead of on a thread of its own. It must return at once.
enum class SocialState : std::int32_t { UNDEFINED = 0, CONNECTING = 1, CONNECTED = 2, DISCONNECTED = 3 };

enum class SocialEventKind { Connected, ConnectionFailed, Disconnected, PushIdLoaded, PushIdFailed };

struct SocialEvent {
  SocialEventKind kind = SocialEventKind::Connected;
  // PushIdLoaded: the device's push id.
  std::string pushId;
};

class SocialService {
 public:
  virtual ~SocialService() = default;
  virtual SocialState state() const = 0;
  virtual void connect() = 0;
  virtual void disconnect() = 0;
  virtual std::string playerId() const = 0;
  virtual void submitScore(const std::string& leaderboard, std::int64_t value) = 0;
  virtual void showLeaderboard(const std::string& leaderboard) = 0;
  virtual void requestPushId() = 0;
  virtual void poll() {}
};

namespace Social {
// The current service of the running engine. Until one is installed it is a service
// that never connects and has no push id.
SocialService& service();
// Replaces the current service; events already posted by the old one are dropped.
void install(std::unique_ptr<SocialService> service);

using Listener = std::function<void(const SocialEvent&)>;
// The number to unsubscribe with.
int subscribe(Listener listener);
void unsubscribe(int subscription);

// For implementations: queues an event for the next delivery.
void post(SocialEvent event);
void post(SocialEventKind kind);
}  // namespace Social
