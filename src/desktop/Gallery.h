#pragma once
#include <filesystem>
#include <string>
#include <vector>

class Engine;
class Renderer;

// The whole look for a reviewer: the first frame of the play, title, map and stage
// scenes in each language the game speaks, and one page of every interface picture the
// build draws, each written into a folder as a PNG, with one contact sheet of them all
// ("contact-sheet.png"). Runs on the engine and renderer it is given, loading scene
// after scene; the saved game should be a throwaway one.
namespace Gallery {
struct Report {
  std::vector<std::filesystem::path> files;  // every PNG written, the contact sheet last
  std::vector<std::string> pictures;         // the interface pictures on the page
  std::vector<std::string> blank;            // pictures that drew nothing on the page
};
// False when a scene cannot be loaded or a file cannot be written (logged).
bool write(Engine& engine, Renderer& renderer, const std::filesystem::path& folder, Report& report);
}  // namespace Gallery
