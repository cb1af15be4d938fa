// Any text as the cross-promotion service's answers, read by the game's own handlers:
// the recommended games list and an install's reward. Reading must never crash, and the
// list the game keeps holds only games with a package.
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include <spdlog/spdlog.h>

#include "engine/Engine.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "services/GameListItem.h"
#include "services/GameListManager.h"
#include "services/NetworkManager.h"

namespace {
struct Game {
  Game() {
    // The handlers log what they refuse; millions of inputs need no log.
    spdlog::set_level(spdlog::level::off);
    Preferences::open(":memory:");
    engine = std::make_unique<Engine>();
    SceneObject* managers = Scene::create("Managers");
    network = managers->addComponent<NetworkManager>();
    games = managers->addComponent<GameListManager>();
    engine->run(1, 1.0f / 60.0f);
  }
  std::unique_ptr<Engine> engine;
  NetworkManager* network = nullptr;
  GameListManager* games = nullptr;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static Game game;
  const std::string text(reinterpret_cast<const char*>(data), size);
  game.network->recv_GetTocList(text);
  for (const auto& item : game.games->mlst_TocList) {
    if (item == nullptr || item->mstr_PackageName.empty()) {
      std::abort();
    }
  }
  // The reward of the first listed game, as after its install was checked.
  game.games->mp_WorkItem = game.games->mlst_TocList.empty() ? nullptr : game.games->mlst_TocList.front();
  game.network->recv_TocReceive(text);
  return 0;
}
