#pragma once
#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "platform/Scene.h"

// The five catalogues, made on one object as the title scene makes them before any other
// scene loads.
struct Catalogues {
  WorldManager* worlds = nullptr;
  WeaponManager* weapons = nullptr;
  UpgradeManager* upgrades = nullptr;
  BlockManager* blocks = nullptr;
  TutorialManager* tutorials = nullptr;

  static Catalogues make() {
    SceneObject* holder = Scene::create("Catalogues");
    return {holder->addComponent<WorldManager>(), holder->addComponent<WeaponManager>(),
            holder->addComponent<UpgradeManager>(), holder->addComponent<BlockManager>(),
            holder->addComponent<TutorialManager>()};
  }
  // Every one-time hint counts as seen.
  void seeEveryHint() const {
    for (TutorialItem& item : tutorials->mlst_Tutorials) {
      item.mbln_Complete = true;
    }
  }
};
