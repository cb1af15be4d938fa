/*
 * Checks that KesUtility::ChangeLayer sets the layer of an object and of everything under it,
 * inactive objects included, and leaves siblings and parents alone. Both steps use the same tree,
 * so the second call starts from the layers the first one left.
 */
#include <gtest/gtest.h>

#include "core/KesUtility.h"
#include "platform/Scene.h"
#include "support/EngineFixture.h"

namespace {

class KesUtilityTest : public EngineTest {};

TEST_F(KesUtilityTest, ChangeLayerReachesEveryDepthAndNothingBeside) {
  SceneObject* root = Scene::create("Fever");
  SceneObject* child = Scene::create("Gauge", root);
  SceneObject* grandchild = Scene::create("Label", child);
  SceneObject* inactive = Scene::create("Hidden", grandchild);
  inactive->setActive(false);
  SceneObject* sibling = Scene::create("Other");

  KesUtility::ChangeLayer(root, "UI_MESSAGE");
  const int message = Layers::nameToLayer("UI_MESSAGE");
  for (SceneObject* o : {root, child, grandchild, inactive}) {
    EXPECT_EQ(o->layer(), message) << o->name();
  }
  EXPECT_EQ(sibling->layer(), Layers::nameToLayer("Default"));

  // Back on "Default" from a middle node: its parent keeps its layer.
  KesUtility::ChangeLayer(child, "Default");
  EXPECT_EQ(root->layer(), message);
  EXPECT_EQ(child->layer(), Layers::nameToLayer("Default"));
  EXPECT_EQ(inactive->layer(), Layers::nameToLayer("Default"));

  // Null has to be accepted; the test passes if the call simply returns.
  KesUtility::ChangeLayer(nullptr, 3);
}

}  // namespace
