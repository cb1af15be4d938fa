/*
 * Checks what happens between completing an object in play and the next one coming up: the
 * two-second wait, the recording and saving, the show with its cameras and panel, the hints that
 * hold it, and the gold object of a full world. SetUp points world 1 at a small generated diorama;
 * a test then sets hints and collections before it starts play. Time is counted in stepped frames,
 * sixty to the second, so the frame counts in the tests are positions on the show's timeline. The
 * helpers carry a test from completion to the open show, and from there to the next object.
 */
#include <string>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "catalog/WorldItem.h"
#include "core/KesFormat.h"
#include "support/PlaySceneFixture.h"
#include "platform/Audio.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "platform/Widgets.h"
#include "ui/UIManager.h"
#include "ui/UI_BackKeyScene.h"

namespace {

// A diorama of twelve small goods: boxes in a row under an orthographic camera that
// looks down on them.
std::string dioramaOfTwelve() {
  std::string objects;
  for (int i = 0; i < 12; ++i) {
    // The comma goes before each entry but the first, which keeps the list valid JSON. Doubled
    // braces are fmt's escape for literal ones. The boxes stand two units apart and centred on
    // zero: i = 0 gives x = -11 and i = 11 gives x = 11.
    objects += fmt::format(
        R"({}{{"name": "Goods{}", "position": [{}, 0, 0], "children": [{{"name": "model",
            "behaviours": [{{"type": "MeshFilter", "shape": "box", "size": [1, 1, 1]}},
                           {{"type": "MeshRenderer"}}]}}]}})",
        i == 0 ? "" : ",", i, i * 2 - 11);
  }
  // The boxes go in as an argument, which fmt does not scan for braces, so their JSON needs no
  // second escaping. Tests below look up "objects" and "ObjectPosition" by name, so renaming them
  // here breaks those lookups.
  return fmt::format(R"({{
    "name": "TestDiorama",
    "children": [
      {{"name": "Camera", "position": [0, 30, -30], "rotation": [45, 0, 0],
        "behaviours": [{{"type": "Camera", "orthographic": true, "orthographicSize": 20}}]}},
      {{"name": "ground", "behaviours": [{{"type": "MeshFilter", "shape": "box", "size": [30, 0.2, 30]}},
                                        {{"type": "MeshRenderer"}}]}},
      {{"name": "objects", "children": [{}]}},
      {{"name": "ObjectPosition"}}
    ]
  }})", objects);
}

class CompletionTest : public PlaySceneTest {
 protected:
  // The base SetUp runs first, since the body uses assets and worlds that this class does not
  // create. The goods maximum has to match the twelve boxes: the progress and last-object tests
  // count against it.
  void SetUp() override {
    PlaySceneTest::SetUp();
    assets.write("Resources/Worlds/TestDiorama.json", dioramaOfTwelve());
    assets.write("scenes/SceneStage.json", R"({"name": "SceneStage", "objects": [{"name": "Stage"}]})");
    world = worlds->getItem(1);
    world->mstr_WorldImage = "TestDiorama";
    world->mn_GoodsMax = 12;
    // Big blocks: a shell of few blocks.
    world->mf_BlockSizeMin = 1.0f;
    world->mf_BlockSizeMax = 1.0f;
  }

  // Completes the object in play with the developer command and steps until the show
  // has opened (the object is recorded then).
  void completeAndOpen(SceneGame* game) {
    completion().cmd_Clear();
    ASSERT_EQ(state().gameState(), GAMESTATE::NEWOBJECT);
    // The wait is 120 frames long, so 121 ends just past it. A failed ASSERT leaves this helper
    // but not the calling test, which carries on.
    frames(121);
    ASSERT_FALSE(completion().isNewObjectPending());
  }

  // Steps until play is back on a new object, at most `seconds`; the seconds it took.
  float untilNextObject(SceneGame* game, float seconds) {
    // Running out of time returns the limit itself: 20 seconds allow 1200 frames, and 1200 / 60 is
    // 20.0. Callers therefore test for strictly less than the limit they passed, and a timeout
    // fails that test.
    int frame = 0;
    for (; frame < static_cast<int>(seconds * 60.0f) && state().gameState() != GAMESTATE::NORMAL; ++frame) {
      frames(1);
    }
    return static_cast<float>(frame) / 60.0f;
  }

  // Taps the middle of the object in play ten times a second until it is complete, for
  // at most `seconds`.
  void tapUntilComplete(SceneGame* game, float seconds) {
    // The tap point is worked out once, by projecting the UI object's world position through the
    // UI camera, so it holds only while both stay where they are.
    const glm::vec3 at = state().uiCamera()->getComponent<Camera>()->worldToScreenPoint(
        Scene::find("UI Root/UI_Ingame/UIObjectPosition")->position());
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0f) && state().gameState() == GAMESTATE::NORMAL;
         ++frame) {
      // One tap in six frames makes ten a second; the frames between let the game act on it.
      if (frame % 6 == 0) {
        InputFeed::tap({at.x, at.y});
      }
      frames(1);
    }
  }

  bool popupShown() const { return PopupManager::getInstance()->mbln_Show; }

  // Set in SetUp to world 1, the same index the tests pass to startPlayWithNoSeries, so what a
  // test changes here is what play sees.
  WorldItem* world = nullptr;
};

TEST_F(CompletionTest, ACollectedObjectIsRecordedOnceAndSavedBeforeTheShowMoves) {
  // With its hint already seen, the show does not stop to wait for a popup. This has to be done
  // before the show reaches the hint.
  tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::NEWOBJECT)].mbln_Complete = true;
  SceneGame* game = startPlayWithNoSeries(1);
  const int k = shell().workObjectIndex();
  ASSERT_GE(k, 0);
  // Index and slot are taken before completion, because the shell moves on to another object when
  // the show ends.
  SceneObject* slot = shell().workObjectOriginal();

  completion().cmd_Clear();
  EXPECT_EQ(state().gameState(), GAMESTATE::NEWOBJECT);
  EXPECT_FALSE(UI_BackKeyScene::getInstance()->mbln_Enable) << "no back key while the show waits";
  // A second completion while the show waits changes nothing.
  completion().newObjectGet();
  // 119 frames stop one short of the 120-frame wait, and the two after it step over the end, so
  // the recording is pinned to that moment.
  frames(119);
  EXPECT_TRUE(world->mlst_Completes.empty()) << "nothing recorded during the 2-second wait";
  frames(2);
  ASSERT_FALSE(completion().isNewObjectPending());
  EXPECT_TRUE(UI_BackKeyScene::getInstance()->mbln_Enable);
  EXPECT_EQ(world->mlst_Completes, std::vector<int>{k});
  EXPECT_EQ(GameData::getInstance()->getObjectCount(), 1);
  EXPECT_TRUE(state().isPausedBy(PauseReason::NewObjectShow));
  EXPECT_TRUE(slot->activeSelf());
  EXPECT_GT(slot->position().y, diorama().worldObject()->find("objects")->position().y + 10.0f)
      << "the object has not landed yet";

  // The stored document already holds the collection.
  world->mlst_Completes.clear();
  // The values in memory are wiped first, so that the checks after load() can pass only on what
  // was stored.
  GameData::getInstance()->setObjectCount(0);
  ASSERT_TRUE(GameData::getInstance()->load());
  EXPECT_EQ(world->mlst_Completes, std::vector<int>{k});
  EXPECT_EQ(GameData::getInstance()->getObjectCount(), 1);

  // The show runs through once; the next object is another one.
  EXPECT_LT(untilNextObject(game, 20.0f), 20.0f);
  // Still a single entry, although completion was asked for twice and the show has now run to its
  // end.
  EXPECT_EQ(world->mlst_Completes, std::vector<int>{k});
  EXPECT_EQ(GameData::getInstance()->getObjectCount(), 1);
  EXPECT_NE(shell().workObjectIndex(), k);
  EXPECT_TRUE(slot->activeSelf()) << "the collected object stays in the diorama";
}

TEST_F(CompletionTest, TheNewGoodsPanelShowsTheWorldsProgress) {
  tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::NEWOBJECT)].mbln_Complete = true;
  // Two collected beforehand plus the one completed below make 3 of 12, which is 25.0% and a gauge
  // scaled to 0.25 of its width.
  world->mlst_Completes = {0, 1};
  SceneGame* game = startPlayWithNoSeries(1);
  completeAndOpen(game);
  SceneObject* panel = UIManager::getInstance()->getUI("UI_NewGoods");
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->activeSelf());
  EXPECT_TRUE(UIManager::getInstance()->isShow("UI_NewGoods"));
  // This comparison follows the localised format, and the next one pins the literal text. Together
  // they catch a wrong number as well as a changed translation.
  EXPECT_EQ(panel->find("Complete/lblComplete")->getComponent<Label>()->text,
            KesFormat::format(KesLocal::get("{0:F1}% 완성 ({1})"), 25.0f, "3/12"));
  EXPECT_EQ(panel->find("Complete/lblComplete")->getComponent<Label>()->text, "25.0% 완성 (3/12)");
  EXPECT_EQ(panel->find("Complete/Gauge")->localScale(), glm::vec3(0.25f, 1.0f, 1.0f));
  frames(60);
  EXPECT_FLOAT_EQ(Widget::of(panel)->alpha, 1.0f);
  EXPECT_FLOAT_EQ(Widget::of(UIManager::getInstance()->getUI("UI_Ingame"))->alpha, 0.0f);
}

TEST_F(CompletionTest, TheShowMovesTheCamerasAndPutsEverythingBack) {
  tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::NEWOBJECT)].mbln_Complete = true;
  SceneGame* game = startPlayWithNoSeries(1);
  sound->PlayBGM("BGM_INGAME", false);
  // The resting position and up direction are read before completion, since the show moves this
  // camera and both the lift and the return are measured from here.
  const glm::vec3 cameraRest = state().mainCamera()->position();
  const glm::vec3 cameraUp = state().mainCamera()->up();
  SceneObject* slot = shell().workObjectOriginal();
  completeAndOpen(game);
  EXPECT_TRUE(diorama().worldObject()->activeSelf());
  // The show opens zoomed in, at a quarter of the diorama camera's usual size.
  EXPECT_FLOAT_EQ(diorama().worldCamera()->getComponent<Camera>()->orthographicSize, diorama().worldCameraSize() * 0.25f);
  EXPECT_FALSE(diorama().worldObject()->find("ObjectPosition")->activeSelf());
  EXPECT_FLOAT_EQ(sound->mpt_PlayingBGM->volume(), 0.1f);

  // Just over one second: by now the play camera has risen ten units along its own up axis and the
  // diorama camera has reached its origin.
  frames(62);
  EXPECT_NEAR(glm::distance(state().mainCamera()->position(), cameraRest + 10.0f * cameraUp), 0.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(diorama().worldCamera()->position(), diorama().worldCameraOrigin()), 0.0f, 1e-3f);
  // The slot now sits in the middle of the diorama camera's view, 100 units along its ray.
  frames(62);
  Camera* dioramaCamera = diorama().worldCamera()->getComponent<Camera>();
  // The ray is cast from the live camera rather than from fixed coordinates, so the check holds
  // for whatever screen size and camera angle are in use.
  const Ray middle = dioramaCamera->screenPointToRay(
      {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * 0.5f, 0.0f});
  EXPECT_NEAR(glm::distance(slot->position(), middle.getPoint(100.0f)), 0.0f, 1e-2f) << "landed";

  EXPECT_LT(untilNextObject(game, 10.0f), 10.0f);
  EXPECT_NEAR(glm::distance(state().mainCamera()->position(), cameraRest), 0.0f, 1e-3f);
  EXPECT_FALSE(diorama().worldObject()->activeSelf());
  EXPECT_FALSE(UIManager::getInstance()->getUI("UI_NewGoods")->activeSelf());
  EXPECT_FALSE(UIManager::getInstance()->isShow("UI_NewGoods"));
  EXPECT_FLOAT_EQ(Widget::of(UIManager::getInstance()->getUI("UI_Ingame"))->alpha, 1.0f);
  EXPECT_EQ(slot->layer(), 0);
  EXPECT_FALSE(state().isPause());
  EXPECT_FLOAT_EQ(sound->mpt_PlayingBGM->volume(), 0.387f);
}

TEST_F(CompletionTest, TheFirstCollectionWaitsForItsHintAndLaterOnesRunStraightThrough) {
  SceneGame* game = startPlayWithNoSeries(1);
  completeAndOpen(game);
  // The landing is over about 124 frames after the opening (two steps of 62 in the camera test),
  // so 130 reach the hint.
  frames(130);
  ASSERT_EQ(hints.size(), 1u) << "the new-object hint, once the object has landed";
  // Ten seconds is well beyond the six within which a later show finishes, so still being in
  // NEWOBJECT means it is held, not slow.
  frames(600);
  EXPECT_EQ(state().gameState(), GAMESTATE::NEWOBJECT) << "the show waits for the hint";
  closePopup();
  EXPECT_TRUE(state().isPausedBy(PauseReason::Panel)) << "the new-goods panel is still up";
  EXPECT_LT(untilNextObject(game, 4.0f), 4.0f);

  // Later collections: no hint, the show runs through by itself.
  completeAndOpen(game);
  EXPECT_LT(untilNextObject(game, 6.0f), 6.0f);
  EXPECT_EQ(hints.size(), 1u);

  // A collection won in a time attack shows its own hint once, and waits for it.
  completeAndOpen(game);
  // Switched on only after the show has opened, so the hint depends on the state at a later point
  // of the show, not at completion.
  state().setTimeAttack(true);
  frames(130);
  EXPECT_EQ(hints.size(), 2u);
  frames(300);
  EXPECT_EQ(state().gameState(), GAMESTATE::NEWOBJECT);
  closePopup();
  state().setTimeAttack(false);
  EXPECT_LT(untilNextObject(game, 4.0f), 4.0f);
}

TEST_F(CompletionTest, TheLastObjectBringsTheGoldObjectAndThePopupOncePerVisit) {
  tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::NEWOBJECT)].mbln_Complete = true;
  // Indices 0 to 10 are taken, which leaves 11 as the one object that can come up.
  world->mlst_Completes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
  SceneGame* game = startPlayWithNoSeries(1);
  EXPECT_EQ(shell().workObjectIndex(), 11);
  EXPECT_FALSE(completion().worldCompleteShown());
  completeAndOpen(game);
  // Polls for up to ten seconds and stops on the frame the popup appears, so the checks see the
  // state at that moment.
  for (int i = 0; i < 600 && !popupShown(); ++i) {
    frames(1);
  }
  ASSERT_TRUE(popupShown()) << "the world-completion popup";
  EXPECT_EQ(shell().workObjectIndex(), -1) << "the gold object is up";
  EXPECT_TRUE(completion().worldCompleteShown());
  EXPECT_EQ(world->getCompletePercent(), 1.0f);

  // The gold object keeps coming; the popup does not.
  PopupManager::getInstance()->cmd_Close();
  for (int round = 0; round < 2; ++round) {
    frames(1);
    completion().cmd_Clear();
    // Completing the gold object goes to READY instead of NEWOBJECT: no show and no recording, and
    // play is back within a second.
    EXPECT_EQ(state().gameState(), GAMESTATE::READY);
    EXPECT_LT(untilNextObject(game, 1.0f), 1.0f);
    EXPECT_EQ(shell().workObjectIndex(), -1);
    EXPECT_FALSE(popupShown());
  }
  // The eleven preset entries never went through the counter, so it holds just the one object
  // completed in this test.
  EXPECT_EQ(GameData::getInstance()->getObjectCount(), 1) << "the gold object is never collected";

  // OK on the popup leaves for the stage, which then shows the world as completed.
  completion().completeExit();
  frames(2);
  EXPECT_TRUE(GameData::getInstance()->worldMap().isWorldComplete());
  EXPECT_EQ(Scene::activeSceneName(), "SceneStage");
  EXPECT_EQ(SceneGame::getInstance(), nullptr);
}

// The counterpart of the last-object test: the world is full before play starts, so the gold
// object comes up at once but the completion does not count as having happened in this visit.
TEST_F(CompletionTest, AWorldCompleteOnArrivalShowsNoPopup) {
  world->mlst_Completes = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
  startPlayWithNoSeries(1);
  EXPECT_EQ(shell().workObjectIndex(), -1);
  EXPECT_TRUE(diorama().wasCompleteAtLoad());
  EXPECT_FALSE(completion().worldCompleteShown());
  frames(60);
  EXPECT_FALSE(popupShown());
  EXPECT_FALSE(state().isPause());
}

TEST_F(CompletionTest, AnObjectTappedToPiecesIsCollectedAndTheNextOneComesUp) {
  for (TUTORIAL seen : {TUTORIAL::NEWOBJECT, TUTORIAL::FEVER}) {
    tutorials->mlst_Tutorials[static_cast<int>(seen)].mbln_Complete = true;
  }
  GameData::getInstance()->flags().setBlockHPOne(true);
  // World 0 rather than the one prepared in SetUp, so this runs on a diorama other than the twelve
  // boxes, and completion comes from taps instead of the developer command.
  WorldItem* first = worlds->getItem(0);
  SceneGame* game = startPlay(0);
  const int k = shell().workObjectIndex();
  ASSERT_GE(k, 0);
  SceneObject* ground = diorama().worldObject()->find("ground");
  SceneObject* objects = diorama().worldObject()->find("objects");
  ASSERT_NE(ground, nullptr) << "the diorama's ground";
  // The offset is kept to compare after the move: the ground must travel more than one unit while
  // its distance vector to the objects stays the same to within 0.001.
  const glm::vec3 groundToObjects = objects->position() - ground->position();
  const glm::vec3 groundBefore = ground->position();
  tapUntilComplete(game, 300.0f);
  ASSERT_EQ(state().gameState(), GAMESTATE::NEWOBJECT);
  frames(125);
  EXPECT_GT(glm::distance(ground->position(), groundBefore), 1.0f) << "the slot was brought to the middle";
  EXPECT_NEAR(glm::distance(objects->position() - ground->position(), groundToObjects), 0.0f, 1e-3f)
      << "the ground moves with the objects";
  EXPECT_LT(untilNextObject(game, 10.0f), 10.0f);
  EXPECT_EQ(first->mlst_Completes, std::vector<int>{k});
  EXPECT_EQ(GameData::getInstance()->getObjectCount(), 1);
  EXPECT_NE(shell().workObjectIndex(), k);
}

}  // namespace
