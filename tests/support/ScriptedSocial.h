#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/Social.h"

// A social service that does what the test tells it: connect() only starts a sign-in,
// and the test decides how it ends (signed in, refused, signed out later); a push-id
// request waits until the test gives an id or refuses. Scores and opened leaderboards
// are written down.
class ScriptedSocial : public SocialService {
 public:
  // A new double as the running engine's service (the engine owns it).
  static ScriptedSocial& install() {
    auto made = std::make_unique<ScriptedSocial>();
    ScriptedSocial& double_ = *made;
    Social::install(std::move(made));
    return double_;
  }

  std::string player = "player-7";
  int connects = 0;
  int pushRequests = 0;
  std::vector<std::pair<std::string, std::int64_t>> scores;
  std::vector<std::string> shownBoards;

  SocialState state() const override { return mn_State; }
  void connect() override {
    ++connects;
    if (mn_State != SocialState::CONNECTED) {
      mn_State = SocialState::CONNECTING;
    }
  }
  void disconnect() override { signOut(); }
  std::string playerId() const override { return mn_State == SocialState::CONNECTED ? player : ""; }
  void submitScore(const std::string& leaderboard, std::int64_t value) override {
    scores.emplace_back(leaderboard, value);
  }
  void showLeaderboard(const std::string& leaderboard) override { shownBoards.push_back(leaderboard); }
  void requestPushId() override { ++pushRequests; }

  // Commands: the platform's answers, posted for the next delivery.
  void signIn() {
    mn_State = SocialState::CONNECTED;
    Social::post(SocialEventKind::Connected);
  }
  void refuse() {
    mn_State = SocialState::DISCONNECTED;
    Social::post(SocialEventKind::ConnectionFailed);
  }
  void signOut() {
    mn_State = SocialState::DISCONNECTED;
    Social::post(SocialEventKind::Disconnected);
  }
  void givePushId(const std::string& id) { Social::post({SocialEventKind::PushIdLoaded, id}); }
  void refusePushId() { Social::post(SocialEventKind::PushIdFailed); }
  // Already signed in, with no event (a player signed in before the scene began).
  void signedInAlready() { mn_State = SocialState::CONNECTED; }

 private:
  SocialState mn_State = SocialState::UNDEFINED;
};
