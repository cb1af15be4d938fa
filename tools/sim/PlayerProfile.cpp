/*
 * Holds the fixed table of player kinds and finds one by its exact name.
 */
#include "PlayerProfile.h"

const std::vector<PlayerProfile>& PlayerProfile::all() {
  // Built once and kept, so the pointers find returns stay valid. Profiles without session lengths
  // play one long session.
  static const std::vector<PlayerProfile> profiles = {
      {"steady", "taps steadily at 5 a second in long sessions and watches every advert offered", 5.0, true},
      {"steady-no-adverts", "the steady player, declining every advert", 5.0, false},
      {"casual", "taps 3 a second in 10-minute sessions with 50-minute breaks, and watches the adverts offered",
       3.0, true, 10.0, 50.0},
  };
  return profiles;
}

const PlayerProfile* PlayerProfile::find(const std::string& name) {
  for (const PlayerProfile& p : all()) {
    if (p.name == name) {
      return &p;
    }
  }
  return nullptr;
}
