#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Which folder of a tree may include which. A file's layer is the longest layer whose
// folder holds it ("core" for "core/GameData.cpp", "server/http" for
// "server/http/HttpFront.cpp"); it may include its own layer and those below, and across
// that order only what is allowed.
struct LayerRules {
  // Folders relative to the tree's root, lowest first.
  std::vector<std::string> layers;
  // One file's includes of one layer, allowed until the include is gone.
  struct Allowance {
    std::string file;
    std::string folder;
    bool operator==(const Allowance&) const = default;
  };
  std::vector<Allowance> allowed;
};

// One source file: its path under the tree's root ("core/GameData.cpp") and its text.
struct SourceFile {
  std::string path;
  std::string text;
};

// An include of a layer above the including file's, or of a file outside every layer
// reached by climbing from the including file's folder.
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

// Judges each `#include "..."` and `#include <...>` line of the sources by the file it
// names, found as the compiler finds it: a quoted include first beside the including
// file ("../play/X.h" and "./X.h" included), then from the tree's root, which is the
// include root; an angle include from the root only. An include of no source in the tree
// is judged by the path it names, and one that climbs out of the tree is a breach.
LayerReport checkLayers(const std::vector<SourceFile>& sources, const LayerRules& rules);

// Every C++ source and header under `root / under`, with paths relative to `root`, sorted.
std::vector<SourceFile> readSources(const std::filesystem::path& root, const std::filesystem::path& under = {});
