#pragma once
#include <functional>
#include <string>
#include <vector>

class Engine;

// Every screen a player meets, in the states they meet it in: each scene, and each panel,
// popup and stand-in brought up as the game brings it up, on a fresh game and on one
// near the top (gold near its limit, top levels, every world complete). The gallery
// draws the stops; the tests check what they show.
class ScreenTour {
 public:
  struct Stop {
    std::string name;   // "play-fever", unique
    std::string scene;  // loaded through StartUp
    int world = 0;
    bool farAlong = false;  // the game near the top, not a fresh one
    // Sets the game up further before the scene's first frame (objects collected); may be empty.
    std::function<void()> prepare;
    // Brings the screen up once the scene has settled; false when it cannot be reached.
    std::function<bool(Engine&)> open;
  };
  static std::vector<Stop> stops();
  // Starts the stop's scene on its game and brings its screen up; false when it cannot.
  // Every stop starts from the game as the first visit found it (a fresh one, on a
  // throwaway saved game).
  bool visit(Engine& engine, const Stop& stop);
  // The panels and popups the running scene registers, by name ("UI_Pause").
  static std::vector<std::string> registeredPanels();
  // Those of them shown now.
  static std::vector<std::string> shownPanels();

 private:
  std::string mstr_FreshGame;
};
