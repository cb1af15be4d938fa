#pragma once
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "platform/Social.h"

// The desktop's stand-in for a phone's social service: a local player profile in the
// data folder. Sign-in succeeds after a short wait, the player id and the name the
// leaderboards show are made once and kept,
// leaderboards keep the best score of this player, and a leaderboard opens as a screen
// drawn by the game itself. There is no push service on a desktop: a push id is refused.
class DesktopSocial : public SocialService {
 public:
  using Clock = std::chrono::steady_clock;
  static constexpr const char* kProfileFileName = "social.json";

  // The profile file in `folder`; none (empty) keeps the profile in memory only.
  explicit DesktopSocial(std::filesystem::path folder, Clock::duration signInWait = std::chrono::milliseconds(600));

  SocialState state() const override { return mn_State; }
  void connect() override;
  void disconnect() override;
  std::string playerId() const override;
  void submitScore(const std::string& leaderboard, std::int64_t value) override;
  void showLeaderboard(const std::string& leaderboard) override;
  void requestPushId() override;
  void poll() override;

  // The name the leaderboards show for this player: the computer account's, made readable.
  const std::string& displayName() const { return mstr_DisplayName; }
  // The best score kept for a leaderboard, or none.
  std::optional<std::int64_t> best(const std::string& leaderboard) const;

 private:
  void load();
  void store() const;

  std::filesystem::path m_File;
  Clock::duration m_SignInWait;
  Clock::time_point m_SignedInAt;
  SocialState mn_State = SocialState::UNDEFINED;
  std::string mstr_PlayerId;
  std::string mstr_DisplayName;
  std::map<std::string, std::int64_t> mlst_Best;
};
