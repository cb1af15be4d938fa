#pragma once
#include <string>

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "render/RenderFixture.h"
#include "support/PlaySceneFixture.h"

// The play scene drawn on a 720x1280 offscreen screen, tapped where a player's finger
// would go.
class PlayPictureTest : public PlayTest {
 protected:
  void SetUp() override {
    PlayTest::SetUp();
    ASSERT_TRUE(screen.open(*engine, 720, 1280));
  }
  void TearDown() override {
    screen.close();
    PlayTest::TearDown();
  }
  // Taps the middle of an interface object and lets three frames pass.
  void tapOn(const std::string& path) {
    const Camera* ui = state().uiCamera()->getComponent<Camera>();
    const glm::vec3 at = ui->worldToScreenPoint(Scene::find(path)->position());
    InputFeed::tap({at.x, at.y});
    frames(3);
  }
  OffscreenScreen screen;
};
