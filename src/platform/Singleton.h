#pragma once
#include "platform/Scene.h"

// The long-lived services and catalogues: made with the first scene that holds them,
// kept across scene changes; a second copy removes itself.
template <typename T>
class SingletonBehaviour : public BehaviourOf<T> {
 public:
  static T* pInstance;
  static T* getInstance() { return pInstance; }

  // True when this copy is the one kept; false when it removed itself.
  bool claimSingleton() {
    if (pInstance != nullptr && pInstance != this) {
      Scene::destroy(this->gameObject());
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
T* SingletonBehaviour<T>::pInstance = nullptr;
