#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "LayerCheck.h"

namespace {

// Includes across the layers still allowed, each until the change that removes it lands.
const std::vector<LayerRules::Allowance> kAllowed = {};

// A layer order as the build lists it, each folder under `prefix`.
std::vector<std::string> buildLayers(const std::string& list, const std::string& prefix) {
  std::vector<std::string> layers;
  std::istringstream names(list);
  for (std::string layer; std::getline(names, layer, ',');) {
    layers.push_back(prefix + layer);
  }
  return layers;
}

// Checks the tree, after making sure it read the file a wrong path would not find.
void expectLayered(const std::vector<SourceFile>& sources, const LayerRules& rules, const std::string& present) {
  ASSERT_TRUE(std::any_of(sources.begin(), sources.end(),
                          [&](const SourceFile& source) { return source.path == present; }));
  const LayerReport report = checkLayers(sources, rules);
  for (const LayerBreach& breach : report.breaches) {
    ADD_FAILURE() << breach.file << ":" << breach.line << " includes " << breach.included
                  << ", a layer above its own or outside every layer";
  }
  for (const std::string& file : report.strayFiles) {
    ADD_FAILURE() << file << " is in a folder that is no layer";
  }
  for (const auto& allowance : report.unusedAllowances) {
    ADD_FAILURE() << allowance.file << " no longer includes " << allowance.folder << ": drop its allowance";
  }
}

TEST(SourceTree, EveryFolderIncludesOnlyItsOwnLayerAndThoseBelow) {
  expectLayered(readSources(STOVANEL_SOURCE_DIR "/src"), {buildLayers(STOVANEL_LAYERS, ""), kAllowed},
                "core/GameData.h");
}

TEST(SourceTree, EveryServerFolderIncludesOnlyItsOwnLayerAndThoseBelow) {
  // The server's own files (its command line and main) stand above all of its folders.
  auto layers = buildLayers(STOVANEL_SERVER_LAYERS, "server/");
  layers.push_back("server");
  expectLayered(readSources(STOVANEL_SOURCE_DIR, "server"), {layers, {}}, "server/storage/Database.h");
}

}  // namespace
