// Screen copies after the frame is drawn, and the desktop's share sheet.
#include <gtest/gtest.h>

#include <stb/stb_image.h>

#include "desktop/DesktopShare.h"
#include "platform/Capture.h"
#include "platform/Share.h"
#include "render/RenderFixture.h"

namespace {
// An interface camera over a 360x640 screen (one unit a pixel, origin in the middle)
// with a red square whose bottom-left corner is at screen pixel (100, 200).
const char* kCaptureScene = R"({"name": "SceneCapture", "objects": [
  {"name": "UI Camera", "layer": "UI", "position": [0, 0, -10],
   "behaviours": [{"type": "Camera", "orthographic": true, "orthographicSize": 320,
                   "backgroundColor": [0, 0, 1, 1], "cullingMask": ["UI"]}]},
  {"name": "Square", "layer": "UI", "position": [-55, -95, 0],
   "behaviours": [{"type": "Sprite", "size": [50, 50], "color": [1, 0, 0, 1]}]}]})";

class CaptureTest : public RenderTest {
 protected:
  // The base set-up runs first because the scene is written through the fixture's assets, and the
  // file must exist before the engine loads it by name.
  void SetUp() override {
    RenderTest::SetUp();
    assets.write("scenes/SceneCapture.json", kCaptureScene);
    ASSERT_TRUE(engine->loadScene("SceneCapture"));
  }
};

TEST_F(CaptureTest, CopiesTheRectangleOnceTheFrameIsDrawn) {
  std::optional<Picture> got;
  // The callback writes to `got` by reference, so the request has to be answered while this test
  // is still running. frames(1) leaves it pending, and draw() delivers the copy.
  ScreenCapture::readAfterFrame({90, 190, 20, 30}, [&](Picture p) { got = std::move(p); });
  frames(1);
  EXPECT_FALSE(got) << "no copy before the frame is drawn";
  draw();
  ASSERT_TRUE(got);
  ASSERT_EQ(got->width, 20);
  ASSERT_EQ(got->height, 30);
  ASSERT_EQ(got->rgba.size(), 20u * 30u * 4u);
  // Rows top down: the top-right part is the square, the left column the background.
  const auto at = [&](int x, int row) {
    // Four bytes a pixel and 20 pixels a row: at(15, 0) starts at byte 60.
    const std::size_t i = (static_cast<std::size_t>(row) * 20 + static_cast<std::size_t>(x)) * 4;
    return glm::ivec4(got->rgba[i], got->rgba[i + 1], got->rgba[i + 2], got->rgba[i + 3]);
  };
  // The copy covers screen x 90 to 109 and y 190 to 219, and the square starts at (100, 200).
  // Column 15 of row 0 is pixel (105, 219), inside it; column 5 is x 95, left of it; row 29 is y
  // 190, below it.
  EXPECT_EQ(at(15, 0), glm::ivec4(255, 0, 0, 255));
  EXPECT_EQ(at(5, 0), glm::ivec4(0, 0, 255, 255));
  EXPECT_EQ(at(15, 29), glm::ivec4(0, 0, 255, 255));
}

TEST_F(CaptureTest, RectanglesAreCutToTheScreen) {
  struct Case {
    PixelRect area;
    int width;
    int height;
  };
  // In order: 10 of 30 columns lie left of the screen, leaving 20; 350 + 40 and 630 + 40 pass the
  // 360x640 edges, leaving 10 each way; the third starts beyond the right edge; the fourth has a
  // negative width. The last two give 0x0, so the height drops to zero along with the width.
  const Case cases[] = {{{-10, 0, 30, 10}, 20, 10},
                        {{350, 630, 40, 40}, 10, 10},
                        {{400, 0, 10, 10}, 0, 0},
                        {{0, 0, -5, 10}, 0, 0}};
  // Results are matched to cases by index, so the requests must be answered in the order they were
  // made, all after one draw.
  std::vector<Picture> got;
  for (const Case& c : cases) {
    ScreenCapture::readAfterFrame(c.area, [&](Picture p) { got.push_back(std::move(p)); });
  }
  frames(1);
  draw();
  ASSERT_EQ(got.size(), std::size(cases));
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].width, cases[i].width) << i;
    EXPECT_EQ(got[i].height, cases[i].height) << i;
    EXPECT_EQ(got[i].empty(), cases[i].width == 0) << i;
  }
}

class HeadlessCaptureTest : public EngineTest {};

// Here frames(1) alone answers the request, with no draw() call, so code waiting for a copy still
// gets one. The picture has the requested size, and its 4 x 2 pixels are opaque black: 32 bytes
// with every fourth 255.
TEST_F(HeadlessCaptureTest, WithoutAScreenTheFrameEndAnswersBlack) {
  std::optional<Picture> got;
  ScreenCapture::readAfterFrame({0, 0, 4, 2}, [&](Picture p) { got = std::move(p); });
  frames(1);
  ASSERT_TRUE(got);
  EXPECT_EQ(got->width, 4);
  EXPECT_EQ(got->height, 2);
  EXPECT_EQ(got->rgba, std::vector<std::uint8_t>({0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255,
                                                  0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255, 0, 0, 0, 255}));
}

TEST(DesktopShareTest, PicturesGoIntoThePicturesFolderWithoutOverwriting) {
  TempAssets folder;
  // The folder is static state that outlives this test, which is why the last line points it away
  // from the temporary one.
  DesktopShare::setFolder(folder.dir() / "Pictures");
  DesktopShare::install();
  Picture p;
  p.width = 3;
  p.height = 2;
  p.rgba = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 9, 9, 255, 8, 8, 8, 255, 7, 7, 7, 255};
  const auto first = DesktopShare::save(p);
  const auto second = DesktopShare::save(p);
  // Goes through the general Share entry rather than DesktopShare; the count of three files below
  // shows that install() routed it to the same folder.
  Share::sharePicture(p, "");
  ASSERT_TRUE(first);
  ASSERT_TRUE(second);
  EXPECT_NE(*first, *second);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.dir() / "Pictures"),
                          std::filesystem::directory_iterator()),
            3);
  int w = 0;
  int h = 0;
  int channels = 0;
  // Asking for 4 channels makes the decoded buffer 3 x 2 x 4 = 24 bytes, the length compared
  // below. The match is exact, so saving must keep each pixel and the row order.
  stbi_uc* back = stbi_load(first->c_str(), &w, &h, &channels, 4);
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(w, 3);
  EXPECT_EQ(h, 2);
  EXPECT_EQ(std::vector<std::uint8_t>(back, back + 24), p.rgba);
  stbi_image_free(back);
  // An empty picture writes nothing.
  EXPECT_FALSE(DesktopShare::save(Picture{}));
  DesktopShare::setFolder(std::filesystem::temp_directory_path());
}
}  // namespace
