#pragma once
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "platform/Device.h"
#include "platform/Input.h"
#include "support/Catalogues.h"
#include "support/EngineFixture.h"

// A scene as a Korean Android phone reaches it: the catalogues an earlier scene made, a
// 720x1280 portrait screen; every named call must find its receiver.
class PhoneSceneTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(KesLocal::setLanguage("Korean"));
    Device::setPlatform(RuntimePlatform::Android);
    InputFeed::setScreenSize(720, 1280);
    catalogues = Catalogues::make();
  }
  void TearDown() override {
    EXPECT_THAT(engine->unansweredCalls(), testing::IsEmpty()) << "calls that no behaviour answers";
    Device::setPlatform(RuntimePlatform::LinuxEditor);
    EngineTest::TearDown();
  }

  Catalogues catalogues;
};
