// The stage scene as the map reaches it: the real scene file on a 720x1280 portrait screen,
// driven through taps and touches.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>

#include <glm/vec2.hpp>

#include "catalog/BlockManager.h"
#include "catalog/TutorialManager.h"
#include "catalog/UpgradeManager.h"
#include "catalog/WeaponManager.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesLocal.h"
#include "desktop/DesktopShare.h"
#include "platform/Camera.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "platform/Mesh.h"
#include "platform/PreferenceStore.h"
#include "platform/Widgets.h"
#include "scenes/KesCameraCapture.h"
#include "scenes/SceneStage.h"
#include "scenes/StagePhotoMode.h"
#include "scenes/StageRules.h"
#include "support/CountingStore.h"
#include "support/PhoneSceneFixture.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"
#include "ui/UiTaps.h"

namespace {

// Most tests here go the same way: loadStage prepares a world item and loads the scene, taps or
// touches drive it for a few frames, and the labels, the gold and the save count are read back.
// Whatever the scene should show of a world is set on the world item before the load.
class StageTest : public PhoneSceneTest {
 protected:
  void SetUp() override {
    // The base set-up runs first because it makes the catalogues, the assets folder and the engine
    // used below.
    PhoneSceneTest::SetUp();
    // With the hints already seen, no tutorial gets in the way of the popups under test; the world
    // clear hint test takes one of them back.
    catalogues.seeEveryHint();
    worlds = catalogues.worlds;
    weapons = catalogues.weapons;
    tutorials = catalogues.tutorials;
    Scene::instantiate(Resources::load("Sounds/SoundManager"));
    DesktopShare::setFolder(assets.dir() / "shared");
    DesktopShare::install();
    // The store is given the address of saves, so each commit shows in the fixture's counter.
    // Tests take a reading just before the action and compare with that, never with zero.
    Preferences::install(std::make_unique<CountingStore>(&saves));
  }

  // Opens the stage on `world` with its first `collected` objects collected.
  SceneStage* loadStage(int world, int collected) {
    WorldItem* item = worlds->getItem(world);
    // Clearing first lets one test load the same world twice. With collected = 3 the list becomes
    // 0, 1, 2, so objects are collected in child order.
    item->mlst_Completes.clear();
    for (int i = 0; i < collected; ++i) {
      item->mlst_Completes.push_back(i);
    }
    // The scene takes its world from GameData, not from an argument, so this has to come before
    // loadScene.
    GameData::getInstance()->worldMap().setWorkWorldItem(item);
    // An EXPECT, because ASSERT macros need a function that returns void and this one returns the
    // scene.
    EXPECT_TRUE(engine->loadScene("SceneStage"));
    frames(1);
    SceneObject* controller = Scene::find("StageController");
    return controller != nullptr ? controller->getComponent<SceneStage>() : nullptr;
  }
  SceneStage* loadCompleteStage(int world) { return loadStage(world, worlds->getItem(world)->mn_GoodsMax); }
  // Looked up anew at each call, since a reload replaces the scene's objects. Call it only after a
  // stage has been loaded.
  static StagePhotoMode* photoMode() { return Scene::find("StageController")->getComponent<StagePhotoMode>(); }

  void tap(const std::string& path) {
    const glm::vec2 at = screenPointOf(path);
    // A negative x means there is no point to tap. The ASSERT leaves only this helper, so the test
    // itself goes on after the failure.
    ASSERT_GE(at.x, 0.0f) << path;
    InputFeed::tap(at);
    frames(2);
  }
  // A path that finds nothing counts as not active, so a false result does not tell a hidden
  // object from a missing one.
  static bool active(const std::string& path) {
    const SceneObject* object = Scene::find(path);
    return object != nullptr && object->activeInHierarchy();
  }
  static std::string text(const std::string& path) { return Scene::find(path)->getComponent<Label>()->text; }
  static std::string popupContent(const char* popup) { return text(std::string("UI Root/") + popup + "/lblContent"); }
  static Camera* mainCamera() { return Scene::find("Main Camera")->getComponent<Camera>(); }
  // The folder need not exist before the first photo, and a directory_iterator on a missing folder
  // throws, hence the check. Every entry in the folder counts as a picture.
  int sharedPictures() const {
    const auto dir = assets.dir() / "shared";
    return std::filesystem::exists(dir) ? static_cast<int>(std::distance(std::filesystem::directory_iterator(dir),
                                                                         std::filesystem::directory_iterator{}))
                                        : 0;
  }
  // Width and height from a PNG file's header.
  static glm::ivec2 pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // A PNG starts with an 8-byte signature, then the header chunk's 4-byte length and 4-byte
    // type, so the width stands at byte 16 and the height at byte 20. The zero fill makes an
    // unreadable file come out as 0x0.
    unsigned char header[24] = {};
    in.read(reinterpret_cast<char*>(header), sizeof header);
    // PNG numbers are big-endian: the bytes 0, 0, 2, 128 give 2 * 256 + 128 = 640.
    const auto at = [&](int i) { return (header[i] << 24) | (header[i + 1] << 16) | (header[i + 2] << 8) | header[i + 3]; };
    return {at(16), at(20)};
  }
  // From the shutter to the flash gone: five frames to the copy, the flash, a second.
  void takePicture() {
    tap("UI Root/UI_TakePicture/btnTakePicture");
    frames(120);
  }

  WorldManager* worlds = nullptr;
  WeaponManager* weapons = nullptr;
  TutorialManager* tutorials = nullptr;
  int saves = 0;
};

TEST_F(StageTest, ShowsTheWorldsProgressWithItsObjectsToFindAsShadowsFromItsCardsCamera) {
  WorldItem* world = worlds->getItem(0);
  // 64 objects make 40 collected come to exactly 62.5 percent, which shows that the label keeps
  // one decimal.
  world->mn_GoodsMax = 64;
  world->mf_ClearRewardSuccess = 5.0f;
  SceneStage* stage = loadStage(0, 40);
  ASSERT_NE(stage, nullptr);

  EXPECT_EQ(text("UI Root/UI_Stage/lblName"), world->getName());
  EXPECT_EQ(text("UI Root/UI_Stage/lblCompltes"), "40/64");
  EXPECT_EQ(text("UI Root/UI_Stage/lblCompletePercent"), "62.5% 완성");
  EXPECT_TRUE(active("UI Root/UI_Stage/lblClearRewardPercent_Ing"));
  EXPECT_EQ(text("UI Root/UI_Stage/lblClearRewardPercent_Ing"), "완료시 강화 확률 증가 +5%");
  EXPECT_FALSE(active("UI Root/UI_Stage/lblClearReward"));
  EXPECT_FALSE(active("UI Root/UI_Stage/lblClearRewardPercent"));

  ASSERT_NE(stage->shownWorld(), nullptr);
  const SceneObject* objects = stage->shownWorld()->find("objects");
  // A second instance of the same model, with its materials untouched, serves as the reference for
  // the colours. It is destroyed after the comparison.
  SceneObject* model = world->getGameObject();
  // The loop goes over the model's own children, not up to mn_GoodsMax, which was overwritten with
  // 64 above.
  for (int i = 0; i < objects->childCount(); ++i) {
    EXPECT_TRUE(objects->child(i)->activeSelf()) << i;
    std::vector<MeshRenderer*> shown;
    std::vector<MeshRenderer*> own;
    objects->child(i)->getComponentsInChildren<MeshRenderer>(shown, true);
    model->find("objects")->child(i)->getComponentsInChildren<MeshRenderer>(own, true);
    // Renderers are compared pair by pair by position, so lists of different length would make the
    // comparison meaningless or run past the end.
    ASSERT_EQ(shown.size(), own.size()) << i;
    for (std::size_t r = 0; r < shown.size(); ++r) {
      // loadStage collected the indices 0 to 39, so child 40 is the first that must be a shadow.
      if (i < 40) {
        EXPECT_EQ(shown[r]->material().color(), own[r]->material().color()) << "collected " << i << " in its colours";
        EXPECT_EQ(shown[r]->material().shader, own[r]->material().shader) << i;
      } else {
        EXPECT_TRUE(shown[r]->material().transparent()) << "to find " << i << " as a shadow";
        EXPECT_LT(shown[r]->material().color().a, 1.0f) << i;
      }
    }
  }
  Scene::destroy(model);
  const SceneObject* cardCamera = stage->shownWorld()->find("TitleCamera");
  const float cardSize = cardCamera->getComponent<Camera>()->orthographicSize;
  EXPECT_EQ(Scene::find("Main Camera")->rotation(), cardCamera->rotation()) << "the card's angle";
  // The middle of a 720x1280 screen is (360, 640). Half a pixel of tolerance takes up the rounding
  // of the projection.
  const glm::vec3 ground =
      mainCamera()->worldToScreenPoint(stage->shownWorld()->find("ground")->getComponent<MeshRenderer>()->bounds().center);
  EXPECT_NEAR(ground.x, 360.0f, 0.5f) << "the ground in the middle";
  EXPECT_NEAR(ground.y, 640.0f, 0.5f);
  EXPECT_TRUE(mainCamera()->orthographic);
  // The expected size comes from the same rule the scene should use, fed with the card camera's
  // size and the portrait aspect of 0.5625.
  EXPECT_FLOAT_EQ(mainCamera()->orthographicSize, StageRules::stageViewSize(cardSize, 720.0f / 1280.0f));
  EXPECT_TRUE(stage->shownWorld()->find("Light")->activeSelf());
}

TEST_F(StageTest, AOneFingerDragMovesTheViewAgainstTheFingerByTheZoom) {
  loadStage(0, 0);
  SceneObject* camera = Scene::find("Main Camera");
  // A fixed zoom makes the expected distance a plain number, whatever view size the stage opened
  // with.
  mainCamera()->orthographicSize = 10.0f;
  const glm::vec3 before = camera->position();
  InputFeed::touch(0, TouchPhase::Began, {300.0f, 600.0f});
  // A frame between the phases lets the scene see the finger go down before it sees it move.
  frames(1);
  InputFeed::touch(0, TouchPhase::Moved, {390.0f, 600.0f});
  frames(1);
  const glm::vec3 moved = camera->position() - before;
  // The finger goes 90 pixels to the right, and at size 10 the camera goes one unit to its left.
  // The move is measured along the camera's own axes because the view is turned to the card's
  // angle, so world x and y would mix both directions.
  EXPECT_NEAR(glm::dot(moved, camera->right()), -1.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(moved, camera->up()), 0.0f, 1e-4f);
  InputFeed::touch(0, TouchPhase::Ended, {390.0f, 600.0f});
  frames(1);
}

TEST_F(StageTest, PinchAndWheelZoomStopAtAFifthAndTwiceTheStagesView) {
  loadStage(0, 0);
  // Both limits are multiples of the size the stage opened with, so it is read before any zooming.
  const float stageSize = mainCamera()->orthographicSize;
  const auto pinch = [this](float from, float to) {
    // Each round moves both fingers evenly about the screen's middle, then lifts them so that the
    // next can start from the first distance again. From 300 to 20 the gap shrinks from 600 to 40
    // pixels; eight rounds are meant to run well into the limit, so the final size is the limit
    // itself.
    for (int i = 0; i < 8; ++i) {
      InputFeed::touch(0, TouchPhase::Began, {360.0f - from, 640.0f});
      InputFeed::touch(1, TouchPhase::Began, {360.0f + from, 640.0f});
      frames(1);
      InputFeed::touch(0, TouchPhase::Moved, {360.0f - to, 640.0f});
      InputFeed::touch(1, TouchPhase::Moved, {360.0f + to, 640.0f});
      frames(1);
      InputFeed::touch(0, TouchPhase::Ended, {360.0f - to, 640.0f});
      InputFeed::touch(1, TouchPhase::Ended, {360.0f + to, 640.0f});
      frames(1);
    }
  };
  pinch(300.0f, 20.0f);
  EXPECT_FLOAT_EQ(mainCamera()->orthographicSize, 2.0f * stageSize) << "fingers closing zoom out";
  // This starts at the upper limit, so the pinch has to cross the whole range, a factor of ten, to
  // reach the lower one.
  pinch(20.0f, 300.0f);
  EXPECT_FLOAT_EQ(mainCamera()->orthographicSize, 0.2f * stageSize) << "fingers opening zoom in";
  for (int i = 0; i < 40; ++i) {
    InputFeed::mouseWheel(-1.0f);
    frames(1);
  }
  EXPECT_FLOAT_EQ(mainCamera()->orthographicSize, 2.0f * stageSize) << "the wheel towards the player zooms out";
}

TEST_F(StageTest, TheFirstPhotoOfAWorldIsSharedPaidAndSavedAndASecondIsOnlyShared) {
  SceneStage* stage = loadCompleteStage(4);
  ASSERT_NE(stage, nullptr);
  EXPECT_TRUE(active("UI Root/UI_Stage/lblClearReward"));
  tap("UI Root/UI_Stage/btnPhoto");
  EXPECT_FALSE(active("UI Root/UI_Stage"));
  EXPECT_TRUE(active("UI Root/UI_TakePicture"));
  // The frame carries one watermark for the language and one for the platform; here the Korean and
  // the AOS ones show and their counterparts stay hidden.
  EXPECT_TRUE(active("UI Root/UI_TakePicture/Frame/WaterMark_Kor"));
  EXPECT_FALSE(active("UI Root/UI_TakePicture/Frame/WaterMark_Eng"));
  EXPECT_TRUE(active("UI Root/UI_TakePicture/Frame/WaterMark_AOS"));
  EXPECT_FALSE(active("UI Root/UI_TakePicture/Frame/WaterMark_IOS"));
  EXPECT_TRUE(active("UI Root/UI_TakePicture/Hint0"));
  EXPECT_TRUE(active("UI Root/UI_TakePicture/Hint1")) << "the reward hint while the reward is due";

  GameData* data = GameData::getInstance();
  const std::int64_t gold = data->getGold();
  // A support of six digits, which the popup writes as the player reads gold.
  weapons->getCurrentWeapon()->msv_Price.set(280000);
  const std::int64_t price = 280000;
  const int savesBefore = saves;
  tap("UI Root/UI_TakePicture/btnTakePicture");
  // tap has run two frames, fewer than the five before the copy, so the capture is still under
  // way.
  EXPECT_TRUE(photoMode()->isCapturing());
  EXPECT_FALSE(active("UI Root/UI_TakePicture/Hint0")) << "hints leave the screen before the copy";
  tap("UI Root/UI_TakePicture/btnClose");
  EXPECT_TRUE(active("UI Root/UI_TakePicture")) << "photo mode stays open while capturing";
  // With the two frames of each tap this makes seven since the shutter, just past the copy.
  frames(3);
  EXPECT_TRUE(active("UI Root/Flash")) << "the flash follows the copy";
  EXPECT_EQ(sharedPictures(), 0);
  frames(30);
  EXPECT_EQ(sharedPictures(), 1) << "the picture goes to the share sheet once the flash has faded";
  // Sharing and paying are separate steps: the picture is out already, but the gold waits until
  // the capture has ended.
  EXPECT_EQ(data->getGold(), gold);
  frames(70);
  EXPECT_FALSE(active("UI Root/Flash"));
  EXPECT_FALSE(photoMode()->isCapturing());
  EXPECT_EQ(data->getGold(), gold + price);
  EXPECT_TRUE(data->worldMap().getWorkWorldItem()->mbln_SNSPosting);
  // Gold and the posted mark go into one save, so the two cannot be stored apart.
  EXPECT_EQ(saves, savesBefore + 1);
  EXPECT_EQ(popupContent("UI_PopupOK"), "업그레이드 비용\n\n280,000골드가\n\n지원 되었습니다.");
  PopupManager::getInstance()->cmd_OK();

  // Reads the first entry of the folder, which is sure to be this picture only while it is the
  // sole one, so the check stands before the second photo.
  EXPECT_EQ(pngSize(*std::filesystem::directory_iterator(assets.dir() / "shared")), (glm::ivec2{640, 860}))
      << "the picture is the frame's area of the screen";

  takePicture();
  EXPECT_EQ(sharedPictures(), 2);
  EXPECT_EQ(data->getGold(), gold + price);
  EXPECT_EQ(saves, savesBefore + 1) << "a second photo is not saved";
  EXPECT_FALSE(PopupManager::getInstance()->isShow());
  tap("UI Root/UI_TakePicture/btnClose");
  EXPECT_TRUE(active("UI Root/UI_Stage"));
  // Closing photo mode also lets go of the captured picture.
  EXPECT_TRUE(stage->gameObject()->getComponent<KesCameraCapture>()->GetTexture().empty());
}

TEST_F(StageTest, TheTopWeaponIsSupportedWithTheLevelBeforeAndAloneWithNothingButStillSaved) {
  GameData* data = GameData::getInstance();
  // Reloads the stage for each photo and opens photo mode by its command, as the button itself is
  // not under test here.
  const auto photo = [&] {
    loadCompleteStage(4);
    photoMode()->cmd_PictureMode_Open();
    takePicture();
  };
  weapons->msv_WeaponLevel.set(static_cast<int>(weapons->mlst_Weapons.size()) - 1);
  // The top weapon has the price -1, which must not be paid out as an amount; the support falls
  // back to the level before.
  ASSERT_EQ(weapons->getCurrentWeapon()->msv_Price.get(), -1);
  const std::int64_t previous = weapons->getPrevWeapon()->msv_Price.get();
  std::int64_t gold = data->getGold();
  photo();
  EXPECT_EQ(data->getGold(), gold + previous);

  // The first photo set this mark, and a world marked as posted gets no second reward.
  worlds->getItem(4)->mbln_SNSPosting = false;
  // Keeps only the last weapon, so no level before it is left to take a price from. The level must
  // follow to 0, since the old index would lie outside the shortened list.
  weapons->mlst_Weapons.erase(weapons->mlst_Weapons.begin(), weapons->mlst_Weapons.end() - 1);
  weapons->msv_WeaponLevel.set(0);
  gold = data->getGold();
  const int savesBefore = saves;
  photo();
  EXPECT_EQ(data->getGold(), gold);
  // Nothing was paid, yet the posted mark still has to be stored.
  EXPECT_EQ(saves, savesBefore + 1);
  EXPECT_TRUE(worlds->getItem(4)->mbln_SNSPosting);
}

TEST_F(StageTest, APhotoThatCannotBeSavedSaysSoWithTheFolder) {
  // A file stands where the pictures folder should be made.
  assets.write("blocked", "");
  // No directory can be made below a regular file, so creating this folder fails on any file
  // system.
  const std::filesystem::path folder = assets.dir() / "blocked" / "Stovanel";
  DesktopShare::setFolder(folder);
  loadCompleteStage(4);
  photoMode()->cmd_PictureMode_Open();
  frames(1);
  EXPECT_FALSE(active("UI Root/UI_TakePicture/lblSaved")) << "nothing to tell before a photo";
  takePicture();
  EXPECT_TRUE(active("UI Root/UI_TakePicture/lblSaved"));
  EXPECT_EQ(text("UI Root/UI_TakePicture/lblSaved"), "사진을 저장하지 못했습니다.\n" + folder.string());
  EXPECT_TRUE(worlds->getItem(4)->mbln_SNSPosting) << "the reward does not hang on the desktop's copy";
  // The reward popup is closed first, so that it does not cover the shutter for the next photo.
  PopupManager::getInstance()->cmd_OK();
  DesktopShare::setFolder(assets.dir() / "shared");
  takePicture();
  // rfind with position 0 matches only at the start, so this tests a prefix: the message and the
  // folder are fixed, and the file name after them is left open.
  EXPECT_EQ(text("UI Root/UI_TakePicture/lblSaved").rfind("사진을 저장했습니다.\n" + (assets.dir() / "shared").string() + "\n", 0), 0u)
      << text("UI Root/UI_TakePicture/lblSaved");
}

TEST_F(StageTest, PhotoModeWaitsForTheWorldToBeComplete) {
  loadStage(4, 3);
  tap("UI Root/UI_Stage/btnPhoto");
  EXPECT_TRUE(active("UI Root/UI_Stage"));
  EXPECT_FALSE(active("UI Root/UI_TakePicture"));
  EXPECT_EQ(text("UI Root/UI_PopupOK/lblTitle"), "사진");
}

TEST_F(StageTest, AWorldJustCompletedInvitesAReviewOrAPhoto) {
  struct Case {
    int world;
    bool reviewed;
    const char* content;
  };
  // World 3 asks for a review until one has been given, then invites a photo. World 4 invites a
  // photo even without a review.
  const Case cases[] = {
      {3, false, "월드를 클리어 했습니다. 유저님의 평가를 기다리고 있습니다. 잠시 시간을 내서 평가를 해주시겠습니까?"},
      {4, false, "월드를 클리어 했습니다. 완성된 월드를 사진을 찍어 SNS로 공유 하면 업그레이드 비용을 지원합니다."},
      {3, true, "월드를 클리어 했습니다. 완성된 월드를 사진을 찍어 SNS로 공유 하면 업그레이드 비용을 지원합니다."},
  };
  GameData* data = GameData::getInstance();
  for (const Case& c : cases) {
    data->history().setEvaluation(c.reviewed);
    // Set again in each round because the stage clears it on entry, as the last check in the loop
    // shows; otherwise the invitation would return at every visit.
    data->worldMap().setWorldComplete(true);
    loadCompleteStage(c.world);
    EXPECT_EQ(popupContent("UI_PopupYESNO"), c.content) << c.world;
    EXPECT_EQ(text("UI Root/UI_PopupYESNO/lblTitle"), "축하드립니다.");
    EXPECT_FALSE(active("UI Root/UI_Stage/button"));
    EXPECT_TRUE(active("UI Root/UI_Stage/button_exit"));
    EXPECT_FALSE(data->worldMap().isWorldComplete());
  }
  // Answers the popup of the last case, so that case has to stay a photo invitation.
  PopupManager::getInstance()->cmd_YES();
  frames(2);
  EXPECT_TRUE(active("UI Root/UI_TakePicture")) << "yes to the photo opens photo mode";
}

TEST_F(StageTest, TheWorldClearHintComesBeforeAnyInvitation) {
  // Takes back one of the hints that SetUp marked as seen, so this one is due when the stage
  // opens.
  tutorials->mlst_Tutorials[static_cast<int>(TUTORIAL::WORLDCLEAR)].mbln_Complete = false;
  GameData::getInstance()->worldMap().setWorldComplete(true);
  loadCompleteStage(4);
  EXPECT_FALSE(active("UI Root/UI_PopupYESNO"));
  // Showing the hint also marks it as seen.
  EXPECT_TRUE(tutorials->isComplete(TUTORIAL::WORLDCLEAR));
}

TEST_F(StageTest, StartPlaysAtOnceButAskesFirstOnACompleteWorld) {
  loadStage(0, 2);
  tap("UI Root/UI_Stage/button");
  frames(1);
  EXPECT_EQ(Scene::activeSceneName(), "SceneGame");

  loadCompleteStage(0);
  tap("UI Root/UI_Stage/button");
  // The same tap that started the game on an unfinished world must leave the scene alone until the
  // question is answered.
  EXPECT_EQ(Scene::activeSceneName(), "SceneStage");
  EXPECT_EQ(text("UI Root/UI_PopupYESNO/lblTitle"), "게임 시작");
  PopupManager::getInstance()->cmd_YES();
  frames(2);
  EXPECT_EQ(Scene::activeSceneName(), "SceneGame");
}

TEST_F(StageTest, BackGoesToTheMapAndDeveloperButtonsHideOnAPhone) {
  loadStage(0, 0);
  EXPECT_FALSE(active("UI Root/UI_Stage/btnReset"));
  EXPECT_FALSE(active("UI Root/UI_Stage/btnClear"));
  tap("UI Root/UI_Stage/btnBack");
  frames(1);
  EXPECT_EQ(Scene::activeSceneName(), "SceneWorld");
}

}  // namespace
