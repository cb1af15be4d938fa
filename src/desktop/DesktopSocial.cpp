/*
 * Plays the social service with one player profile kept in a JSON file. The constructor loads the
 * profile or makes a new one, and from then on a better score rewrites the file. Signing in is a
 * small state machine: `connect` sets a time, and `poll` must be called repeatedly to notice that
 * it has passed and post the event. The profile is in memory throughout; signing in decides only
 * whether `playerId` gives it out.
 */
#include "desktop/DesktopSocial.h"

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>

#include <pwd.h>
#include <unistd.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include "desktop/DesktopLeaderboard.h"

namespace {
// The number is padded to 16 hex digits, so each id has the same length: 255 would give
// "desktop-00000000000000ff".
std::string newPlayerId() {
  std::random_device device;
  std::uniform_int_distribution<std::uint64_t> any;
  const std::uint64_t high = any(device);
  return fmt::format("desktop-{:016x}", high);
}

// The account's full name when it has one, else its login name with a capital, else a
// name made from the player id ("Player 236C"). A phone shows its platform's nickname.
std::string newDisplayName(const std::string& playerId) {
  std::string name;
  if (const passwd* account = getpwuid(getuid()); account != nullptr) {
    const std::string gecos = account->pw_gecos != nullptr ? account->pw_gecos : "";
    // The account's text field may hold more after the full name, parted by commas. Without a
    // comma, find gives npos and substr takes the whole text.
    name = gecos.substr(0, gecos.find(','));
    if (name.empty() && account->pw_name != nullptr) {
      name = account->pw_name;
    }
  }
  if (name.empty()) {
    // "desktop-236c..." has its hyphen at 7, so the four characters from 8 are taken. An id
    // without a hyphen gives its first four, as npos + 1 is 0.
    const std::string hex = playerId.substr(playerId.find('-') + 1, 4);
    std::string upper;
    for (const char c : hex) {
      upper += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return "Player " + upper;
  }
  name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}
}  // namespace

DesktopSocial::DesktopSocial(std::filesystem::path folder, Clock::duration signInWait)
    : m_File(folder.empty() ? std::filesystem::path() : folder / kProfileFileName), m_SignInWait(signInWait) {
  load();
}

void DesktopSocial::load() {
  if (!m_File.empty()) {
    std::ifstream in(m_File);
    // Parsing without exceptions: a missing or broken file gives a discarded value, which is no
    // object. The is_object test must come first, since value() throws on anything else.
    const auto profile = nlohmann::json::parse(in, nullptr, false);
    if (profile.is_object() && profile.value("playerId", nlohmann::json()).is_string()) {
      mstr_PlayerId = profile["playerId"].get<std::string>();
      if (const auto name = profile.find("name"); name != profile.end() && name->is_string()) {
        mstr_DisplayName = name->get<std::string>();
      }
      const auto best = profile.find("best");
      if (best != profile.end() && best->is_object()) {
        for (const auto& [board, value] : best->items()) {
          // Entries that are not whole numbers are skipped, and the rest of the profile is still
          // used.
          if (value.is_number_integer()) {
            mlst_Best[board] = value.get<std::int64_t>();
          }
        }
      }
    } else if (std::filesystem::exists(m_File)) {
      // Kept aside, not overwritten: its player id is the key of that player's backups.
      const std::filesystem::path aside = m_File.string() + ".damaged";
      std::error_code error;
      std::filesystem::rename(m_File, aside, error);
      spdlog::error("ERROR : the player profile {} is damaged (kept as {}): a new player is made", m_File.string(),
                    aside.string());
    }
  }
  if (mstr_PlayerId.empty()) {
    mstr_PlayerId = newPlayerId();
  }
  // The id must exist by now, as the name may be made from it. A new player has neither, so this
  // one store writes both; a profile with a name is not rewritten.
  if (mstr_DisplayName.empty()) {
    mstr_DisplayName = newDisplayName(mstr_PlayerId);
    store();
  }
}

void DesktopSocial::store() const {
  if (m_File.empty()) {
    return;
  }
  nlohmann::json profile = {{"playerId", mstr_PlayerId}, {"name", mstr_DisplayName}, {"best", mlst_Best}};
  // Whole or not at all: a run cut off while writing keeps the old profile.
  const std::filesystem::path part = m_File.string() + ".part";
  {
    // The inner block closes the stream, and so flushes it, before the rename puts the new file in
    // place of the old.
    std::ofstream out(part, std::ios::trunc);
    out << profile.dump(1) << '\n';
    if (!out) {
      spdlog::error("ERROR : the player profile {} cannot be written", m_File.string());
      return;
    }
  }
  std::error_code error;
  std::filesystem::rename(part, m_File, error);
  if (error) {
    spdlog::error("ERROR : the player profile {}: {}", m_File.string(), error.message());
  }
}

void DesktopSocial::connect() {
  // A repeated call while signing in does not push the time back.
  if (mn_State == SocialState::CONNECTING || mn_State == SocialState::CONNECTED) {
    return;
  }
  mn_State = SocialState::CONNECTING;
  m_SignedInAt = Clock::now() + m_SignInWait;
}

void DesktopSocial::poll() {
  // The state changes before the event is posted, so this happens once per sign-in and `playerId`
  // already answers.
  if (mn_State == SocialState::CONNECTING && Clock::now() >= m_SignedInAt) {
    mn_State = SocialState::CONNECTED;
    Social::post(SocialEventKind::Connected);
  }
}

// Also calls off a sign-in still waiting, because `poll` acts only on CONNECTING. Scores and names
// stay.
void DesktopSocial::disconnect() {
  mn_State = SocialState::DISCONNECTED;
  Social::post(SocialEventKind::Disconnected);
}

std::string DesktopSocial::playerId() const { return mn_State == SocialState::CONNECTED ? mstr_PlayerId : ""; }

void DesktopSocial::submitScore(const std::string& leaderboard, std::int64_t value) {
  // A board's first score is kept whatever its value. After that only a higher one counts: with
  // 120 kept, 90 and 120 return without writing, and 150 is stored.
  auto [it, added] = mlst_Best.try_emplace(leaderboard, value);
  if (!added && value <= it->second) {
    return;
  }
  it->second = value;
  store();
}

std::optional<std::int64_t> DesktopSocial::best(const std::string& leaderboard) const {
  const auto it = mlst_Best.find(leaderboard);
  return it != mlst_Best.end() ? std::optional(it->second) : std::nullopt;
}

void DesktopSocial::showLeaderboard(const std::string& leaderboard) {
  // The name and score are handed over as they are now; a screen already open does not follow
  // later scores.
  DesktopLeaderboard::show(leaderboard, mstr_DisplayName, best(leaderboard));
}

void DesktopSocial::requestPushId() { Social::post(SocialEventKind::PushIdFailed); }
