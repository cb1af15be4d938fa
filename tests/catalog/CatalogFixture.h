#pragma once
#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/KesLocal.h"
#include "platform/Device.h"
#include "support/EngineFixture.h"

// A headless engine in Korean on the Android rules, with the catalogues made the way a
// scene makes them.
class CatalogTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    Device::setPlatform(RuntimePlatform::Android);
  }
  void TearDown() override {
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    EngineTest::TearDown();
  }
  template <typename T>
  T* make(const std::string& name = "Catalogues") {
    return Scene::create(name)->addComponent<T>();
  }
};
