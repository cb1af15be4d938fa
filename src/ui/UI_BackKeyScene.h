#pragma once
#include <string>

#include "platform/Scene.h"

// The scene's own answer to the back key, once no open panel took it: the quit popup,
// another scene, or a named method of the scene's controller.
class UI_BackKeyScene : public BehaviourOf<UI_BackKeyScene> {
 public:
  static constexpr const char* kTypeName = "UI_BackKeyScene";

  bool mbln_Enable = true;
  bool mbln_Exit = true;
  std::string mstr_BackScene;
  std::string mstr_RunMethod;
  // Where mstr_RunMethod is called: the scene's controller.
  SceneObject* mp_RunTarget = nullptr;
  static thread_local UI_BackKeyScene* pInstance;

  static UI_BackKeyScene* getInstance() { return pInstance; }

  void fields(FieldVisitor& v) override;
  void awake() override;
  void update() override;
  void onDestroy() override;

 private:
  void openQuitPopup();
};
