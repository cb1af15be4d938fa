#pragma once
#include <string>

#include "platform/Scene.h"
#include "services/GameIcons.h"

// The quit popup's recommended game: a card with the icon and name of a game from the
// cross-promotion list that the player has not had rewarded yet (a featured one first),
// whose tap opens its store page as the recommended-games panel does. Without such a
// game the card stays hidden. Sits on the popup's recommendation, shown with the popup.
class UI_FernwickGame : public BehaviourOf<UI_FernwickGame> {
 public:
  static constexpr const char* kTypeName = "UI_FernwickGame";

  SceneObject* mp_Card = nullptr;

  // The index in the list of the game to recommend; -1 for none.
  static int recommended();

  void refresh();
  void select();

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void onEnable() override;
  // Shows the icon once it arrives.
  void update() override;

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void installFail() {}
  void installSuccess() { refresh(); }
  void showIcon();

  int mn_Index = -1;
  GameIcons m_Icons;
};
