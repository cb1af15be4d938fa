#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>

#include "core/GameData.h"
#include "engine/Engine.h"
#include "platform/Device.h"
#include "platform/PreferenceStore.h"
#include "platform/Time.h"

// A folder of asset files a test writes for itself; searched before the game's own.
class TempAssets {
 public:
  TempAssets() {
    std::random_device rd;
    dir_ = std::filesystem::temp_directory_path() / ("stovanel-test-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(dir_);
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(dir_, ec);
  }
  const std::filesystem::path& dir() const { return dir_; }
  void write(const std::string& relative, const std::string& text) const {
    const auto path = dir_ / relative;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
  }

 private:
  std::filesystem::path dir_;
};

// A fresh headless engine, a fresh game record, an empty in-memory preference store and
// an Android phone (the device a test program starts with) for every test, whatever the
// test before it chose.
class EngineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Device::setPlatform(RuntimePlatform::Android);
    GameData::resetForNewGame();
    ASSERT_TRUE(Preferences::open(":memory:"));
    engine = std::make_unique<Engine>(
        EngineOptions{{assets.dir(), STOVANEL_ASSET_DIR, STOVANEL_BUILD_ASSET_DIR}, 1234u});
  }
  void TearDown() override {
    engine.reset();
    Preferences::close();
    GameData::resetForNewGame();
  }
  void frames(int count, float dt = 1.0f / 60.0f) { engine->run(count, dt); }

  TempAssets assets;
  std::unique_ptr<Engine> engine;
};
