#pragma once
#include "platform/Scene.h"

// The pause menu's panel "UI_Pause": its four switches (music, effects, quality, push),
// each showing "img_ON" or "img_OFF" after the player's setting.
class UI_Pause : public BehaviourOf<UI_Pause> {
 public:
  static constexpr const char* kTypeName = "UI_Pause";

  SceneObject* mp_BtnBGM = nullptr;
  SceneObject* mp_BtnEffect = nullptr;
  SceneObject* mp_BtnQuality = nullptr;
  SceneObject* mp_BtnPushService = nullptr;

  void refresh();

  void fields(FieldVisitor& v) override;
};
