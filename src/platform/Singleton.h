#pragma once
#include "platform/Scene.h"

// The long-lived services and catalogues: made with the first scene that holds them,
// kept across scene changes; a second copy removes itself (the behaviour, not its object).
template <typename T>
class SingletonBehaviour : public BehaviourOf<T> {
 public:
  static thread_local T* pInstance;
  static T* getInstance() { return pInstance; }

  // True when this copy is the one kept; false when it removed itself. Only the
  // behaviour goes: its object and the object's other behaviours stay. It does nothing
  // until the end of the frame takes it.
  bool claimSingleton() {
    if (pInstance != nullptr && pInstance != this) {
      this->setEnabled(false);
      Scene::destroy(static_cast<Behaviour*>(this));
      return false;
    }
    pInstance = static_cast<T*>(this);
    SceneObject* root = this->gameObject();
    while (root->parent() != nullptr) {
      root = root->parent();
    }
    Scene::dontDestroyOnLoad(root);
    return true;
  }
  void onDestroy() override {
    if (pInstance == this) {
      pInstance = nullptr;
    }
  }
};

template <typename T>
thread_local T* SingletonBehaviour<T>::pInstance = nullptr;
