#pragma once
#include <filesystem>
#include <string>
#include <vector>

class Engine;
class Renderer;

// The whole look for a reviewer: every screen of the game's tour (each scene, and each
// panel, popup and stand-in in the states a player meets them) in each language the game
// speaks, each written into a folder as a PNG ("play-fever-English.png"), one contact
// sheet of them per language ("contact-sheet-English.png"), and one page of every
// interface picture the build draws ("pictures.png"). Runs on the engine and renderer it
// is given, loading scene after scene; the saved game should be a throwaway one.
namespace Gallery {
struct Report {
  std::vector<std::filesystem::path> files;   // every PNG written, the picture page last
  std::vector<std::filesystem::path> sheets;  // the contact sheets, one per language
  std::vector<std::string> pictures;          // the interface pictures on the page
  std::vector<std::string> blank;             // pictures that drew nothing on the page
};
// False when a scene cannot be loaded or a file cannot be written (logged).
bool write(Engine& engine, Renderer& renderer, const std::filesystem::path& folder, Report& report);
}  // namespace Gallery
