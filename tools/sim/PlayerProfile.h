#pragma once
#include <string>
#include <vector>

// A kind of player as the designer thinks of them: how fast they tap, whether they
// watch the adverts the game offers, and how they split their day into sessions.
struct PlayerProfile {
  std::string name;
  std::string what;
  double tapsPerSecond = 5.0;
  bool adverts = true;
  // Minutes of play before a break, and the break's length; 0: one long session.
  double sessionMinutes = 0.0;
  double breakMinutes = 0.0;

  // Every profile, the steady player who watches adverts first.
  static const std::vector<PlayerProfile>& all();
  // The profile of that name; none for another.
  static const PlayerProfile* find(const std::string& name);
};
