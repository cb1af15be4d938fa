/*
 * Routes the Social functions to a hub that is a service of the running engine. Most calls fetch
 * that hub through hub() and pass straight on to it.
 */
#include "engine/PlatformHub.h"
#include "platform/Social.h"

namespace {
// No social service on this platform: every sign-in is refused, there is no player and
// no push id.
class NoSocialService : public SocialService {
 public:
  SocialState state() const override { return mn_State; }
  void connect() override {
    // The state changes before the event is posted, so a listener that asks for it already finds
    // DISCONNECTED. Until the first connect() it is UNDEFINED.
    mn_State = SocialState::DISCONNECTED;
    Social::post(SocialEventKind::ConnectionFailed);
  }
  void disconnect() override {}
  std::string playerId() const override { return ""; }
  void submitScore(const std::string&, std::int64_t) override {}
  void showLeaderboard(const std::string&) override {}
  void requestPushId() override { Social::post(SocialEventKind::PushIdFailed); }

 private:
  SocialState mn_State = SocialState::UNDEFINED;
};

using SocialHub = PlatformHub<SocialService, SocialEvent, NoSocialService>;
// The engine pointer is used without a check, so a running engine is a precondition of the calls
// that pass through here.
SocialHub& hub() { return Engine::current()->service<SocialHub>(); }
}  // namespace

namespace Social {
SocialService& service() { return hub().service(); }
void install(std::unique_ptr<SocialService> service) { hub().install(std::move(service)); }
int subscribe(Listener listener) { return hub().subscribe(std::move(listener)); }
// This goes to a static function and so does not need hub().
void unsubscribe(int subscription) { SocialHub::unsubscribeCurrent(subscription); }
void post(SocialEvent event) { hub().post(std::move(event)); }
void post(SocialEventKind kind) {
  SocialEvent event;
  event.kind = kind;
  post(std::move(event));
}
}  // namespace Social
