#pragma once
#include <string>
#include <vector>

#include "Synth.h"

// One finished sound and the name the game plays it by.
struct NamedSound {
  std::string name;
  synth::Buffer buffer;
};

// Every sound effect of the game, the numbered families included.
std::vector<NamedSound> makeEffects();
// The two music loops: "BGM" for the menus and "BGM_INGAME" for play.
std::vector<NamedSound> makeMusic();
