/*
 * Drives tutorial steps through TutorialManager and checks what is shown, what is marked complete
 * and how progress reads as save text. The fixture replaces the presenter shared through
 * TutorialItem with one that records the texts in shown and calls the receiver's method straight
 * away, as if the popup had been closed at once.
 */
#include <gtest/gtest.h>

#include "catalog/CatalogFixture.h"
#include "core/GameData.h"

namespace {

class TutorialsTest : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    // installedPresenter was filled when the fixture was constructed, before this assignment, so
    // it still holds the earlier presenter.
    TutorialItem::presenter() = [this](const std::string& header, const std::string& content,
                                        SceneObject* receiver, const std::string& method) {
      shown.push_back(header + "|" + content);
      // Steps shown without a receiver have nobody to call back.
      if (receiver != nullptr) {
        invokeMethod(receiver, method);
      }
      return true;
    };
  }
  void TearDown() override {
    // The recording presenter holds this fixture's address, so it must not stay installed once the
    // fixture is gone.
    TutorialItem::presenter() = installedPresenter;
    CatalogTest::TearDown();
  }
  // The game's own presenter, put back after each test.
  const TutorialItem::Presenter installedPresenter = TutorialItem::presenter();
  std::vector<std::string> shown;
};

class Waiter : public BehaviourOf<Waiter> {
 public:
  static constexpr const char* kTypeName = "TutorialWaiter";
  int calls = 0;
  // The presenter calls by text, so the name here has to match the one handed to show.
  void registerMethods() override {
    registerMethod("cmd_TutorialClosed", [this] { ++calls; });
  }
};

TEST_F(TutorialsTest, AStepShowsOnceAndIsSavedAtOnce) {
  TutorialManager* tutorials = make<TutorialManager>();
  ASSERT_EQ(tutorials->getCount(), 10);
  Waiter* waiter = Scene::create("Waiter")->addComponent<Waiter>();
  EXPECT_TRUE(tutorials->show(TUTORIAL::FEVER, waiter->gameObject(), "cmd_TutorialClosed"));
  EXPECT_EQ(waiter->calls, 1);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0], "피버 타임|피버 타임에는 무기가 저절로 날아갑니다.\n계속 터치하면 피버가 더 강해집니다!");
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::FEVER));
  // No save was asked for here; show itself has written the progress.
  EXPECT_TRUE(Preferences::store()->getString("DATA").has_value());

  EXPECT_FALSE(tutorials->show(TUTORIAL::FEVER, waiter->gameObject(), "cmd_TutorialClosed"));
  EXPECT_EQ(waiter->calls, 1);
  EXPECT_EQ(shown.size(), 1u);
  // The leading 1 and the count 10 are followed by ten flags, of which the fifth is FEVER's.
  EXPECT_EQ(tutorials->makeSaveString(), "1|10|0|0|0|0|1|0|0|0|0|0");
}

TEST_F(TutorialsTest, SwitchedOffOrWithoutAPopupNothingIsShownOrMarked) {
  TutorialManager* tutorials = make<TutorialManager>();
  GameData::getInstance()->flags().setTutorialEnable(false);
  EXPECT_FALSE(tutorials->show(TUTORIAL::WELCOME));
  GameData::getInstance()->flags().setTutorialEnable(true);
  TutorialItem::presenter() = nullptr;
  EXPECT_FALSE(tutorials->show(TUTORIAL::WELCOME));
  // A step that could not be shown stays open, so it can still appear later.
  EXPECT_FALSE(tutorials->isComplete(TUTORIAL::WELCOME));
  EXPECT_TRUE(shown.empty());
}

TEST_F(TutorialsTest, TutorialTexts) {
  TutorialManager* tutorials = make<TutorialManager>();
  // Three flags cover WELCOME, WORLD and FIRSTGAME; UPGRADE lies past them and stays incomplete.
  tutorials->setSaveString("1|3|1|0|1");
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::WELCOME));
  EXPECT_FALSE(tutorials->isComplete(TUTORIAL::WORLD));
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::FIRSTGAME));
  EXPECT_FALSE(tutorials->isComplete(TUTORIAL::UPGRADE));
  tutorials->setSaveString("1|12|0|0|0|0|0|0|0|0|0|1|1|1");  // more steps than the table
  // UPGRADE takes the tenth flag, the table's last; the two flags after it belong to no step.
  // WELCOME, complete a moment ago, is cleared by its 0.
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::UPGRADE));
  EXPECT_FALSE(tutorials->isComplete(TUTORIAL::WELCOME));
  // The flag would complete WELCOME if the text were read, but it starts with 9 instead of 1.
  tutorials->setSaveString("9|1|1");
  EXPECT_FALSE(tutorials->isComplete(TUTORIAL::WELCOME));
}

}  // namespace
