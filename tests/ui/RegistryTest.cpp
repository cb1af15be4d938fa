/*
 * Checks the panel registry on a small scene written by the fixture, apart from popups and play.
 * Panels are looked up by name in mPrefab_UIs, while mlst_ShowUIs holds those shown, in order,
 * with the topmost last. A panel's active switch and its place in that list are separate things,
 * and several tests set one without the other. Back keys form a further list of their own, and
 * both lists go with the scene that owns the registry.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "ui/UIManager.h"

namespace {
// A registry with panels "UI_Pause", "UI_Upgrade" and two objects both named "UI_Same".
class RegistryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Only First's UI_Same is registered here; the object under Second stays out until a test adds
    // it.
    assets.write("scenes/Panels.json", R"({"objects": [
      {"name": "UI Root", "children": [
        {"name": "UI_Pause", "active": false},
        {"name": "UI_Upgrade", "active": false},
        {"name": "First", "children": [{"name": "UI_Same", "active": false}]},
        {"name": "Second", "children": [{"name": "UI_Same", "active": false}]},
        {"name": "UI_Loading", "active": false},
        {"name": "Registry", "behaviours": [{"type": "UIManager", "mPrefab_UIs": [
          "UI Root/UI_Pause", "UI Root/UI_Upgrade", "UI Root/First/UI_Same", "UI Root/UI_Loading"]}]}
      ]}
    ]})");
    ASSERT_TRUE(engine->loadScene("Panels"));
    ui = UIManager::getInstance();
    ASSERT_NE(ui, nullptr);
  }
  UIManager* ui = nullptr;
};
}  // namespace

TEST_F(RegistryTest, ShowingAPanelTwiceKeepsOneEntryOnTop) {
  ui->showUI("UI_Pause");
  ui->showUI("UI_Upgrade");
  // The list goes from [UI_Pause, UI_Upgrade] to [UI_Upgrade, UI_Pause]: a repeated show moves the
  // entry to the end and adds none.
  ui->showUI("UI_Pause");
  ASSERT_EQ(ui->showUICount(), 2);
  EXPECT_EQ(ui->getLastUI(), Scene::find("UI Root/UI_Pause"));
  EXPECT_EQ(ui->mlst_ShowUIs.front(), Scene::find("UI Root/UI_Upgrade"));
  EXPECT_TRUE(Scene::find("UI Root/UI_Pause")->activeSelf());
}

TEST_F(RegistryTest, HidingANameShownThroughTwoObjectsRemovesOnlyTheTopmost) {
  SceneObject* first = Scene::find("UI Root/First/UI_Same");
  SceneObject* second = Scene::find("UI Root/Second/UI_Same");
  ui->mPrefab_UIs.push_back(second);
  ui->showUI("UI_Same");  // getUI finds the first of the name
  second->setActive(true);
  ui->mlst_ShowUIs.push_back(second);  // shown through the second object, as a copy would be
  ui->showUI("UI_Pause");

  // The list is [first, second, UI_Pause]. The name is matched from the end, so second is switched
  // off and removed, while first stays shown and UI_Pause stays last.
  ui->hideUI("UI_Same");
  EXPECT_FALSE(second->activeSelf());
  EXPECT_TRUE(first->activeSelf());
  ASSERT_EQ(ui->showUICount(), 2);
  EXPECT_EQ(ui->mlst_ShowUIs.front(), first);
  EXPECT_TRUE(ui->isShow("UI_Same"));
  EXPECT_EQ(ui->getLastUI(), Scene::find("UI Root/UI_Pause"));
}

TEST_F(RegistryTest, UnknownNamesAndUnshownPanelsChangeNothing) {
  EXPECT_EQ(ui->getUI("UI_Missing"), nullptr);
  ui->showUI("UI_Missing");
  EXPECT_EQ(ui->showUICount(), 0);
  EXPECT_EQ(ui->getLastUI(), nullptr);
  EXPECT_FALSE(ui->isShow("UI_Missing"));

  // Hiding a panel that was switched on directly leaves it on: it is not in the list.
  SceneObject* pause = ui->getUI("UI_Pause");
  pause->setActive(true);
  ui->hideUI("UI_Pause");
  EXPECT_TRUE(pause->activeSelf());
}

TEST_F(RegistryTest, LoadingPanelsAreSwitchedWithoutEnteringTheList) {
  // activeUI and DeactiveUI touch just the active switch, so such a panel is never counted as
  // shown.
  ui->activeUI("UI_Loading");
  EXPECT_TRUE(ui->getUI("UI_Loading")->activeSelf());
  EXPECT_EQ(ui->showUICount(), 0);
  EXPECT_FALSE(ui->isShow("UI_Loading"));
  ui->DeactiveUI("UI_Loading");
  EXPECT_FALSE(ui->getUI("UI_Loading")->activeSelf());
}

TEST_F(RegistryTest, BackKeysStackAndRemoveTheFirstEqualEntry) {
  SceneObject* a = Scene::find("UI Root/UI_Pause");
  SceneObject* b = Scene::find("UI Root/UI_Upgrade");
  ui->addBackKey(a);
  ui->addBackKey(b);
  ui->addBackKey(a);
  // [a, b, a] becomes [b, a]: the oldest equal entry goes and the later one stays. Removing an
  // object that was never added leaves the list as it is.
  ui->removeBackKey(a);
  ASSERT_EQ(ui->mlst_BackKeys.size(), 2u);
  EXPECT_EQ(ui->mlst_BackKeys[0], b);
  EXPECT_EQ(ui->mlst_BackKeys[1], a);
  ui->removeBackKey(Scene::find("UI Root/UI_Loading"));
  EXPECT_EQ(ui->mlst_BackKeys.size(), 2u);
}

TEST_F(RegistryTest, EachSceneBringsItsOwnRegistry) {
  ui->showUI("UI_Pause");
  ui->addBackKey(Scene::find("UI Root/UI_Pause"));
  assets.write("scenes/Bare.json", R"({"objects": [{"name": "Nothing"}]})");
  Scene::loadScene("Bare");
  frames(1);
  // The old registry went with its scene, so the fixture's ui must not be used from here on and
  // each check asks getInstance() again.
  EXPECT_EQ(UIManager::getInstance(), nullptr);
  Scene::loadScene("Panels");
  frames(1);
  ASSERT_NE(UIManager::getInstance(), nullptr);
  EXPECT_EQ(UIManager::getInstance()->showUICount(), 0);
  EXPECT_TRUE(UIManager::getInstance()->mlst_BackKeys.empty());
}
