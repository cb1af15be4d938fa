// A second copy of a long-lived manager (the managers every scene brings) removes only
// itself: the object it was put on, and whatever else that object carries, stay.
#include <gtest/gtest.h>

#include "catalog/CatalogFixture.h"
#include "support/Probe.h"
#include "ui/SoundManager.h"

namespace {
// The test body below is compiled and run once for each type in Managers, so a new long-lived
// manager is covered by adding it to that list.
template <typename T>
class SingletonCopyTest : public CatalogTest {};

using Managers = ::testing::Types<BlockManager, WeaponManager, UpgradeManager, TutorialManager, WorldManager,
                                  SoundManager>;
TYPED_TEST_SUITE(SingletonCopyTest, Managers);
}  // namespace

TYPED_TEST(SingletonCopyTest, SecondCopyLeavesItsObjectAndNeighboursAlive) {
  TypeParam* first = this->template make<TypeParam>();
  ASSERT_EQ(TypeParam::getInstance(), first);

  SceneObject* shared = Scene::create("Shared");
  // A probe goes on either side of the copy, so a removal that skips or destroys a neighbour in
  // the list is noticed.
  auto* before = shared->addComponent<Probe>();
  before->tag = "before";
  auto* second = shared->addComponent<TypeParam>();
  auto* after = shared->addComponent<Probe>();
  after->tag = "after";
  SceneObject* child = Scene::create("Child", shared);
  child->addComponent<Probe>()->tag = "child";
  // A handle can be asked later whether its object still exists, which a plain pointer cannot
  // tell.
  const ObjectHandle sharedHandle = shared->handle();
  const ObjectHandle childHandle = child->handle();
  // Emptied here so that the log covers just the frames in which the copy goes.
  Probe::log().clear();
  this->frames(2);

  EXPECT_EQ(TypeParam::getInstance(), first);
  ASSERT_NE(sharedHandle.get(), nullptr) << "the object stays";
  EXPECT_NE(childHandle.get(), nullptr);
  EXPECT_EQ(shared->getComponent<TypeParam>(), nullptr) << "the copy went";
  for (const auto& b : shared->behaviours()) {
    // The copy may already be destroyed, so its address is compared and nothing is read through
    // it.
    EXPECT_NE(b.get(), static_cast<Behaviour*>(second));
  }
  EXPECT_EQ(shared->behaviours().size(), 2u);
  for (const char* tag : {"before", "after", "child"}) {
    SCOPED_TRACE(tag);
    const auto& log = Probe::log();
    EXPECT_NE(std::find(log.begin(), log.end(), std::string(tag) + ".update"), log.end()) << "it still runs";
    EXPECT_EQ(std::find(log.begin(), log.end(), std::string(tag) + ".onDestroy"), log.end());
  }
  // One more frame after the removal shows that the copy's end did not clear the instance that
  // belongs to the first manager.
  this->frames(1);
  EXPECT_EQ(TypeParam::getInstance(), first) << "the kept copy stays the one";
}
