// The stage drawn offscreen as a player sees it on a 360x640 phone: a world's diorama
// framed like its card on the map, the objects still to find shown on it, and photo mode
// telling where each picture went while the diorama stays in the frame. The pictures are
// kept under artefacts/render ("stage-...").
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "desktop/DesktopShare.h"
#include "render/RenderFixture.h"
#include "render/ScreenPictures.h"
#include "scenes/SceneStage.h"
#include "scenes/StagePhotoMode.h"
#include "support/PhoneSceneFixture.h"
#include "ui/PopupManager.h"
#include "ui/SoundManager.h"

namespace {
using ScreenPictures::commonestColourShare;
using ScreenPictures::differs;
using ScreenPictures::onScreen;

constexpr int kWidth = 360;
constexpr int kHeight = 640;

class StagePictureTest : public PhoneSceneTest {
 protected:
  void SetUp() override {
    PhoneSceneTest::SetUp();
    ASSERT_TRUE(screen.open(*engine, kWidth, kHeight));
    catalogues.seeEveryHint();
    Scene::instantiate(Resources::load("Sounds/SoundManager"));
    DesktopShare::setFolder(assets.dir() / "shared");
    DesktopShare::install();
  }
  void TearDown() override {
    screen.close();
    DesktopShare::setFolder(std::filesystem::temp_directory_path());
    PhoneSceneTest::TearDown();
  }
  // Opens the stage on `world` with its first `collected` objects collected.
  SceneStage* loadStage(int world, int collected) {
    WorldItem* item = catalogues.worlds->getItem(world);
    item->mlst_Completes.clear();
    for (int i = 0; i < collected; ++i) {
      item->mlst_Completes.push_back(i);
    }
    GameData::getInstance()->worldMap().setWorkWorldItem(item);
    EXPECT_TRUE(engine->loadScene("SceneStage"));
    frames(2);
    SceneObject* controller = Scene::find("StageController");
    return controller != nullptr ? controller->getComponent<SceneStage>() : nullptr;
  }
  static StagePhotoMode* photoMode() { return Scene::find("StageController")->getComponent<StagePhotoMode>(); }
  // The picture as it stands and the same without the diorama: where they differ is
  // where the diorama is drawn.
  std::pair<Picture, Picture> withAndWithout(SceneObject* diorama, const std::string& name) {
    const Picture with = screen.draw();
    OffscreenScreen::keep(with, name);
    diorama->setActive(false);
    const Picture without = screen.draw();
    diorama->setActive(true);
    return {with, without};
  }
  // The share of the screen the diorama covers, and the share of that taken by its
  // commonest colour.
  static std::pair<float, float> dioramaCover(const Picture& with, const Picture& without) {
    const int covered = dioramaIn(with, without, {0, 0, kWidth, kHeight});
    const float flat = commonestColourShare(with, {0, 0, kWidth, kHeight},
                                            [&](int x, int y) { return differs(with, without, x, y); });
    return {static_cast<float>(covered) / (kWidth * kHeight), flat};
  }
  // The diorama's pixels inside `r`: where the pictures with and without it differ.
  static int dioramaIn(const Picture& with, const Picture& without, glm::ivec4 r) {
    int count = 0;
    for (int y = std::max(r.y, 0); y < std::min(r.w, kHeight); ++y) {
      for (int x = std::max(r.x, 0); x < std::min(r.z, kWidth); ++x) {
        count += differs(with, without, x, y) ? 1 : 0;
      }
    }
    return count;
  }
  // The shutter pressed and everything it sets off played out, every frame drawn (the
  // copy waits for a drawn frame): five frames to the copy, the flash, the second before
  // photo mode is ready again.
  void takePicture() {
    photoMode()->cmd_PictureMode_TakePicture();
    for (int i = 0; i < 120; ++i) {
      frames(1);
      screen.draw();
    }
  }
  std::filesystem::path newestPicture() const {
    std::filesystem::path newest;
    for (const auto& entry : std::filesystem::directory_iterator(assets.dir() / "shared")) {
      if (newest.empty() || entry.last_write_time() > std::filesystem::last_write_time(newest) ||
          (entry.last_write_time() == std::filesystem::last_write_time(newest) && entry.path() > newest)) {
        newest = entry.path();
      }
    }
    return newest;
  }

  OffscreenScreen screen;
};

TEST_F(StagePictureTest, AWorldWithNothingCollectedShowsItsGroundAndTheObjectsToFind) {
  for (const int world : {0, 3, 8}) {
    SceneStage* stage = loadStage(world, 0);
    ASSERT_NE(stage, nullptr);
    ASSERT_NE(stage->shownWorld(), nullptr);
    const auto [with, without] = withAndWithout(stage->shownWorld(), "stage-fresh-" + std::to_string(world));
    const auto [cover, flat] = dioramaCover(with, without);
    EXPECT_GT(cover, 0.1f) << "world " << world << ": the diorama takes a fair part of the screen";
    EXPECT_LT(cover, 0.8f) << "world " << world << ": framed, with the scene round it, not filling the screen";
    EXPECT_LT(flat, 0.7f) << "world " << world << ": a diorama, not one flat colour";

    // The objects to find are on the ground: without them the picture loses something.
    SceneObject* objects = stage->shownWorld()->find("objects");
    ASSERT_NE(objects, nullptr);
    objects->setActive(false);
    const Picture bare = screen.draw();
    objects->setActive(true);
    EXPECT_GT(ScreenPictures::differingPixels(with, bare), kWidth * kHeight / 100)
        << "world " << world << ": the objects still to find are shown";
  }
}

TEST_F(StagePictureTest, TheDioramaIsSeenFromTheAngleOfItsCardAtEveryStateOfCollection) {
  // Half collected and complete look at the same diorama from the same place.
  const int goods = catalogues.worlds->getItem(0)->mn_GoodsMax;
  for (const int collected : {goods / 2, goods}) {
    SceneStage* stage = loadStage(0, collected);
    ASSERT_NE(stage, nullptr);
    const auto [with, without] = withAndWithout(stage->shownWorld(), "stage-collected-" + std::to_string(collected));
    const auto [cover, flat] = dioramaCover(with, without);
    EXPECT_GT(cover, 0.1f) << collected;
    EXPECT_LT(cover, 0.8f) << collected;
    EXPECT_LT(flat, 0.7f) << collected;
  }
}

TEST_F(StagePictureTest, EveryPhotoSaysWhereItWentAndTheDioramaStaysUnderTheRewardPopup) {
  SceneStage* stage = loadStage(4, catalogues.worlds->getItem(4)->mn_GoodsMax);
  ASSERT_NE(stage, nullptr);
  photoMode()->cmd_PictureMode_Open();
  frames(2);
  const glm::ivec4 frame = onScreen(*Widget::of(Scene::find("UI Root/UI_TakePicture/Frame")));
  const auto [framed, empty] = withAndWithout(stage->shownWorld(), "stage-photo-mode");
  const int inFrame = dioramaIn(framed, empty, frame);
  ASSERT_GT(inFrame, (frame.z - frame.x) * (frame.w - frame.y) / 10) << "the diorama is in the frame";

  for (int shot = 0; shot < 2; ++shot) {
    takePicture();
    const std::filesystem::path file = newestPicture();
    ASSERT_FALSE(file.empty()) << shot;
    SceneObject* notice = Scene::find("UI Root/UI_TakePicture/lblSaved");
    ASSERT_NE(notice, nullptr);
    EXPECT_TRUE(notice->activeInHierarchy()) << shot;
    const std::string said = notice->getComponent<Label>()->text;
    EXPECT_NE(said.find(file.filename().string()), std::string::npos) << said;
    EXPECT_NE(said.find(file.parent_path().string()), std::string::npos) << said;
    const Picture p = screen.draw();
    OffscreenScreen::keep(p, "stage-photo-" + std::to_string(shot));
    EXPECT_LT(commonestColourShare(p, onScreen(*Widget::of(notice))), 0.9f) << shot << ": the notice is drawn";

    const bool rewarded = PopupManager::getInstance()->isShow();
    EXPECT_EQ(rewarded, shot == 0) << "the first photo alone is paid";
    if (rewarded) {
      // Dimmed by the popup, but most of the diorama is still seen in the frame.
      stage->shownWorld()->setActive(false);
      const Picture gone = screen.draw();
      stage->shownWorld()->setActive(true);
      EXPECT_GT(dioramaIn(p, gone, frame), inFrame * 2 / 3) << "the diorama stays in the frame under the reward popup";
      PopupManager::getInstance()->cmd_OK();
      frames(2);
    }
  }
}
}  // namespace
