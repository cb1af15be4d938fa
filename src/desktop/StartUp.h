#pragma once
#include <string>

class Engine;

// The start of a desktop run: the scene, then the steps the title scene takes when the
// game starts (the snapshot of the defaults, the saved game, the quality setting), and,
// for the play scene, the world to play.
namespace StartUp {
// True when the scene is loaded; a world that does not exist is refused.
bool begin(Engine& engine, const std::string& scene, int world);
}  // namespace StartUp
