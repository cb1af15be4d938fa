#pragma once
#include "platform/Scene.h"

// The leaderboard panel "UI_Ranking": the player's six statistics, one row each under
// "Scroll View/Grid", and a tap on a row opens that platform leaderboard.
class UI_Ranking : public BehaviourOf<UI_Ranking> {
 public:
  static constexpr const char* kTypeName = "UI_Ranking";

  // Submits all six scores, saves, redraws and shows the panel; only while signed in.
  void openPanel();
  void rankRefresh();
  void rankOpen(SceneObject* obj);
  void cmd_Close();

  // The leaderboards asked for from `scene` (its ranking button): opened once the player
  // passes the sign-in gate, which otherwise asks on `scene`'s behalf.
  static void openFrom(SceneObject* scene);

  void registerMethods() override;
};
