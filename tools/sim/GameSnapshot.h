#pragma once
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// What the screen shows at one moment, as a player looking at it would tell: the scene,
// why play is held, the popup and the panels that are up. Written into the summary of a
// game that stopped progressing, so the reader sees where it hung.
struct GameSnapshot {
  std::string scene;
  std::vector<std::string> pauseReasons;
  bool popupShown = false;
  std::string popupKind;  // "OK", "YESNO" or "ARTEFACT_OK"
  std::string popupYes;   // the method its yes (or OK) calls
  std::string popupNo;
  std::vector<std::string> panels;  // shown, in the order they were shown
  bool advertOnScreen = false;

  static GameSnapshot now();
  nlohmann::ordered_json toJson() const;
};
