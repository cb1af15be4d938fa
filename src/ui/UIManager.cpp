/*
 * Finds the scene's panels by name and keeps two ordered lists beside them: the panels shown, and
 * the buttons waiting for the back key. showUI and hideUI change the first list and report its
 * size through shownChanged, while activeUI and DeactiveUI switch a panel and leave the list
 * alone. doBackKey looks at the button added last, so the newest layer answers first.
 */
#include "ui/UIManager.h"

#include <algorithm>

#include "platform/Widgets.h"

thread_local UIManager* UIManager::pInstance = nullptr;

STOVANEL_REGISTER_BEHAVIOUR(UIManager)

void UIManager::fields(FieldVisitor& v) {
  v.ref("mp_UICamera", mp_UICamera);
  v.refs("mPrefab_UIs", mPrefab_UIs);
}

void UIManager::awake() { pInstance = this; }

void UIManager::onDestroy() {
  // Another manager may have taken pInstance in its awake before this one is destroyed, so only
  // the current holder clears it.
  if (pInstance == this) {
    pInstance = nullptr;
  }
}

SceneObject* UIManager::getUI(const std::string& name) const {
  for (SceneObject* panel : mPrefab_UIs) {
    if (panel != nullptr && panel->name() == name) {
      return panel;
    }
  }
  return nullptr;
}

void UIManager::showUI(const std::string& name) {
  SceneObject* panel = getUI(name);
  if (panel == nullptr) {
    return;
  }
  panel->setActive(true);
  // A panel that is already shown moves to the end instead of being listed twice: with A, B shown,
  // showing A again gives B, A.
  std::erase(mlst_ShowUIs, panel);
  mlst_ShowUIs.push_back(panel);
  shownChanged();
}

void UIManager::hideUI(const std::string& name) {
  for (auto it = mlst_ShowUIs.rbegin(); it != mlst_ShowUIs.rend(); ++it) {
    if ((*it)->name() == name) {
      (*it)->setActive(false);
      // base() of a reverse iterator points one place past its element, so stepping on by one
      // first yields the forward iterator to this very panel.
      mlst_ShowUIs.erase(std::next(it).base());
      shownChanged();
      return;
    }
  }
}

bool UIManager::isShow(const std::string& name) const {
  return std::any_of(mlst_ShowUIs.begin(), mlst_ShowUIs.end(),
                     [&](const SceneObject* panel) { return panel->name() == name; });
}

void UIManager::activeUI(const std::string& name) {
  if (SceneObject* panel = getUI(name)) {
    panel->setActive(true);
  }
}

void UIManager::DeactiveUI(const std::string& name) {
  if (SceneObject* panel = getUI(name)) {
    panel->setActive(false);
  }
}

SceneObject* UIManager::getLastUI() const { return mlst_ShowUIs.empty() ? nullptr : mlst_ShowUIs.back(); }

int UIManager::showUICount() const { return static_cast<int>(mlst_ShowUIs.size()); }

void UIManager::shownChanged() {
  if (mp_ShownListener) {
    mp_ShownListener(showUICount());
  }
}

void UIManager::addBackKey(SceneObject* obj) { mlst_BackKeys.push_back(obj); }

void UIManager::removeBackKey(SceneObject* obj) {
  if (auto it = std::find(mlst_BackKeys.begin(), mlst_BackKeys.end(), obj); it != mlst_BackKeys.end()) {
    mlst_BackKeys.erase(it);
  }
}

bool UIManager::doBackKey() {
  if (mlst_BackKeys.empty()) {
    return false;
  }
  SceneObject* last = mlst_BackKeys.back();
  if (!last->activeSelf()) {
    // True means the key is used up: while the last button is switched off, nothing is pressed and
    // the scene's own action does not run either.
    return true;
  }
  if (Button* button = last->getComponent<Button>()) {
    button->click();
  }
  return true;
}
