#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Which folder of src/ may include which. A file's layer is its first folder; it may
// include its own layer and those below, and across that order only what is allowed.
struct LayerRules {
  // Lowest first.
  std::vector<std::string> layers;
  // One file's includes of one folder, allowed until the include is gone.
  struct Allowance {
    std::string file;
    std::string folder;
    bool operator==(const Allowance&) const = default;
  };
  std::vector<Allowance> allowed;
};

// One source file: its path under src/ ("core/GameData.cpp") and its text.
struct SourceFile {
  std::string path;
  std::string text;
};

// An include of a folder above the including file's layer.
struct LayerBreach {
  std::string file;
  int line = 0;
  std::string included;
  bool operator==(const LayerBreach&) const = default;
};

struct LayerReport {
  std::vector<LayerBreach> breaches;
  // Sources in a folder that is no layer: the order does not say what they may include.
  std::vector<std::string> strayFiles;
  // Allowances no include needs any more: left in, they would hide the next such include.
  std::vector<LayerRules::Allowance> unusedAllowances;

  bool clean() const { return breaches.empty() && strayFiles.empty() && unusedAllowances.empty(); }
};

// Reads each `#include "folder/..."` (or <folder/...>) line of the sources.
LayerReport checkLayers(const std::vector<SourceFile>& sources, const LayerRules& rules);

// Every C++ source and header under `root`, with paths relative to it, sorted.
std::vector<SourceFile> readSources(const std::filesystem::path& root);
