#pragma once
#include "platform/Scene.h"

// The title scene, the game's first: it loads the saved game, shows the title art in the
// player's language with its ring of knives and the version over a random world seen
// through that world's title camera, starts the music, signs a returning player back in,
// registers for push messages, and leads on to the world map.
class SceneLobby : public BehaviourOf<SceneLobby> {
 public:
  static constexpr const char* kTypeName = "SceneLobby";

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void awake() override;
  void start() override;
  void update() override;

  // The world behind the title; none when there are no worlds.
  const SceneObject* shownWorld() const { return mp_BackObj; }

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void cmd_BackKey();
  void cmd_PushServiceRegist();
  void pushServiceRegistFail();
  void pushServiceRegistSuccess();
  void cmd_Ready();
  // Developer: asks, with what the fresh game holds, before going back to it.
  void cmd_Reset();
  void resetYes();
  void cmd_StageAllClear();
  // The title tweens' landings, one impact sound each.
  void cmd_TitleSound_0();
  void cmd_TitleSound_1();
  void cmd_TitleSound_2();
  void cmd_TitleSound_3();
  void cmd_TitleSound_4();
  void playTitleSound(int index);
  void showBackgroundWorld();
  void loadGame();
  void noticeTranslation();
  void knifeAnimation();
  void update_Version();

  SceneObject* mlbl_Version = nullptr;
  SceneObject* mUI_TitleKnife = nullptr;
  SceneObject* mp_BackObj = nullptr;
  SceneObject* mp_Title_Kor = nullptr;
  SceneObject* mp_Title_Eng = nullptr;
};
