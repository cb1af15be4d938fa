#pragma once
#include <filesystem>
#include <string>
#include <vector>

class Engine;
class Renderer;

// The worlds' models for a reviewer: one contact sheet per world (<world image>.png),
// its diorama through the title camera on top and each of its objects alone below,
// in the diorama's order, seen from the front a little from the left and above.
namespace ModelGallery {
struct Report {
  std::vector<std::filesystem::path> files;  // one sheet per world, in the table's order
  std::vector<std::string> blank;            // "<world>/<object>" of objects that drew nothing
};
// False when a world has no diorama or a sheet cannot be written (logged).
bool write(Engine& engine, Renderer& renderer, const std::filesystem::path& folder, Report& report);
}  // namespace ModelGallery
