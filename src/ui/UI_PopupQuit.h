#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/Scene.h"

enum class QUITMODE : std::int32_t { RECOMMENDGAME = 0, EVALUATION = 1, NOTHING = 2 };

// The quit popup "UI_PopupQUIT": leave the game, with a rating invitation, a
// recommendation of the maker's games, or nothing beside it.
class UI_PopupQuit : public BehaviourOf<UI_PopupQuit> {
 public:
  static constexpr const char* kTypeName = "UI_PopupQuit";

  static const std::string mstr_EvalAddressAOS;
  static const std::string mstr_EvalAddressIOS;
  static const std::string mstr_EvalAddressONE;
  // Whether there is a game of the maker's to recommend now; set by the owner of the
  // cross-promotion list. Without one the recommendation gives way to the plain question,
  // so the popup never shows an empty slot.
  static std::function<bool()> mp_HasRecommendedGame;

  void set(QUITMODE mode);
  void cmd_Close();
  // Opens the store's review page for this build and marks the game as rated.
  static void evalMove();

  void registerMethods() override;
  void start() override;

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void cmd_Eval();
  void cmd_Exit();
  // The plain question needs no room for an invitation: the window closes in around it.
  void fitWindow(bool compact);
  bool mbln_Compact = false;
};
