// Two popups the game opens one over the other, drawn offscreen on the title: the upper
// one covers the lower whole, so none of the lower one's words or buttons shows inside
// the upper one's window, and a tap there meets the upper one. The pictures are kept
// under artefacts/render ("popups-...").
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "platform/Input.h"
#include "render/RenderFixture.h"
#include "render/ScreenPictures.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"
#include "ui/UI_PopupQuit.h"

namespace {
using ScreenPictures::differs;
using ScreenPictures::onScreen;

void showOK() {
  PopupManager::getInstance()->show(POPUPTYPE::OK, "추천 게임",
                                    "추천 게임을 설치하고 있습니다.\n설치가 끝나면 확인 버튼을 눌러 주세요.", nullptr,
                                    {}, {});
}

void showYesNo() {
  PopupManager::getInstance()->show(POPUPTYPE::YESNO, "데이터복구",
                                    "데이터복구는 구글 로그인이 되어 있어야 진행 할 수 있습니다.\n\n로그인을 진행하겠습니까?",
                                    nullptr, {}, {});
}

void showQuit() {
  UIManager::getInstance()->showUI("UI_PopupQUIT");
  UIManager::getInstance()->getUI("UI_PopupQUIT")->getComponent<UI_PopupQuit>()->set(QUITMODE::NOTHING);
}

class PopupStackPictureTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    ASSERT_TRUE(engine->loadScene("SceneLobby"));
    frames(2);
  }
  // The on-screen rectangle of the sprite at `path`, `inset` pixels inside its edges.
  static glm::ivec4 rectOf(const std::string& path, int inset) {
    const glm::ivec4 r = onScreen(*Widget::of(Scene::find(path)));
    return {r.x + inset, r.y + inset, r.z - inset, r.w - inset};
  }
  static bool inside(glm::ivec4 r, int x, int y) { return x >= r.x && x < r.z && y >= r.y && y < r.w; }
};

struct Stacked {
  const char* name;
  std::function<void()> lower;
  const char* lowerPanel;
  std::function<void()> upper;
  const char* upperPanel;
  // The lower one's buttons, which may lie under the upper one's window.
  std::vector<const char*> lowerButtons;
};

// A sign-in question answered with a failure, a failure answered with a question, and the
// install of the quit popup's recommended game telling the player to come back.
const Stacked kStacked[] = {
    {"ok-over-question", showYesNo, "UI_PopupYESNO", showOK, "UI_PopupOK", {"btnYES", "btnNO"}},
    {"question-over-ok", showOK, "UI_PopupOK", showYesNo, "UI_PopupYESNO", {"btnOK"}},
    {"ok-over-quit", showQuit, "UI_PopupQUIT", showOK, "UI_PopupOK", {"btnExit", "btnCancel"}},
};

class PopupStack : public PopupStackPictureTest, public testing::WithParamInterface<Stacked> {};

TEST_P(PopupStack, TheUpperPopupCoversTheLowerWhole) {
  const Stacked& c = GetParam();
  c.lower();
  frames(1);
  c.upper();
  frames(2);
  const Picture both = draw();
  keep(both, std::string("popups-") + c.name);
  const std::string lower = std::string("UI Root/") + c.lowerPanel;
  const std::string upper = std::string("UI Root/") + c.upperPanel;

  // Inside the upper window the picture is the same with the lower popup gone.
  SceneObject* lowerPanel = Scene::find(lower);
  lowerPanel->setActive(false);
  const Picture alone = draw();
  lowerPanel->setActive(true);
  const glm::ivec4 window = rectOf(upper + "/Window", 8);
  int showing = 0;
  for (int y = window.y; y < window.w; ++y) {
    for (int x = window.x; x < window.z; ++x) {
      showing += differs(both, alone, x, y) ? 1 : 0;
    }
  }
  EXPECT_EQ(showing, 0) << "pixels of the lower popup inside the upper one's window";

  // A tap on a lower button under the upper window, clear of the upper one's buttons.
  std::vector<glm::ivec4> upperButtons;
  for (const char* button : {"btnOK", "btnYES", "btnNO", "btnClose"}) {
    const SceneObject* o = Scene::find(upper + "/" + button);
    if (o != nullptr && o->activeInHierarchy()) {
      upperButtons.push_back(rectOf(upper + "/" + button, -2));
    }
  }
  for (const char* button : c.lowerButtons) {
    const glm::ivec4 r = rectOf(lower + "/" + button, 4);
    const int y = (r.y + r.w) / 2;
    for (int x = r.x; x < r.z; x += 4) {
      const bool clear = std::none_of(upperButtons.begin(), upperButtons.end(),
                                      [&](glm::ivec4 b) { return inside(b, x, y); });
      if (!clear || !inside(window, x, y)) {
        continue;
      }
      InputFeed::tap({static_cast<float>(x), static_cast<float>(y)});
      frames(2);
      EXPECT_TRUE(Scene::find(lower)->activeSelf()) << button << " answered through the upper popup";
      EXPECT_TRUE(Scene::find(upper)->activeSelf()) << button;
      break;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Pairs, PopupStack, testing::ValuesIn(kStacked),
                         [](const testing::TestParamInfo<Stacked>& info) {
                           std::string name = info.param.name;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

// Closed, the upper popup stands where it stood: alone it is drawn and tapped as before.
TEST_F(PopupStackPictureTest, APopupBroughtOverAnotherGoesBackOnceClosed) {
  SceneObject* ok = Scene::find("UI Root/UI_PopupOK");
  const float z = ok->localPosition().z;
  const int depth = Widget::of(ok->find("Window"))->depth;
  showYesNo();
  showOK();
  frames(1);
  EXPECT_GT(Widget::of(ok->find("Window"))->depth, depth);
  PopupManager::getInstance()->cmd_OK();
  EXPECT_EQ(Widget::of(ok->find("Window"))->depth, depth);
  EXPECT_FLOAT_EQ(ok->localPosition().z, z);
}

}  // namespace
