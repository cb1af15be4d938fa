#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Scene.h"

// The scene's registry of named panels: shows and hides them by name, keeps the order
// they were shown in, and the close buttons the back key presses.
class UIManager : public BehaviourOf<UIManager> {
 public:
  static constexpr const char* kTypeName = "UIManager";

  static thread_local UIManager* pInstance;
  SceneObject* mp_UICamera = nullptr;
  std::vector<SceneObject*> mPrefab_UIs;
  std::vector<SceneObject*> mlst_ShowUIs;
  std::vector<SceneObject*> mlst_BackKeys;

  static UIManager* getInstance() { return pInstance; }

  SceneObject* getUI(const std::string& name) const;
  void showUI(const std::string& name);
  void hideUI(const std::string& name);
  bool isShow(const std::string& name) const;
  // Switch a panel without touching the shown list (the loading panels).
  void activeUI(const std::string& name);
  void DeactiveUI(const std::string& name);
  SceneObject* getLastUI() const;
  int showUICount() const;
  // Told the number of shown panels whenever it changes (the play scene pauses on it).
  void setShownListener(std::function<void(int shown)> listener) { mp_ShownListener = std::move(listener); }
  void addBackKey(SceneObject* obj);
  void removeBackKey(SceneObject* obj);
  bool doBackKey();

  void fields(FieldVisitor& v) override;
  void awake() override;
  void onDestroy() override;

 private:
  void shownChanged();
  std::function<void(int)> mp_ShownListener;
};
