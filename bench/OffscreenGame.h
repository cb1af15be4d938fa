#pragma once
#include <memory>

#include "core/GameData.h"
#include "desktop/GameWindow.h"
#include "engine/Engine.h"
#include "platform/Input.h"
#include "platform/PreferenceStore.h"

// A fresh game for one benchmark run, as the game starts: a new game record, an
// in-memory preference store, an engine and a hidden GL window of the screen's size.
// `window` is empty where there is no GL context.
struct OffscreenGame {
  OffscreenGame(int width, int height) {
    GameData::resetForNewGame();
    Preferences::open(":memory:");
    engine = std::make_unique<Engine>();
    WindowOptions options;
    options.size = {width, height};
    options.visible = false;
    window = GameWindow::open(options);
    InputFeed::setScreenSize(width, height);
  }
  ~OffscreenGame() { Preferences::close(); }

  std::unique_ptr<Engine> engine;
  std::unique_ptr<GameWindow> window;
};
