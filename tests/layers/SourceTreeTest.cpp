#include <algorithm>
#include <sstream>

#include <gtest/gtest.h>

#include "LayerCheck.h"

namespace {

// Includes across the layers still allowed, each until the change that removes it lands.
const std::vector<LayerRules::Allowance> kAllowed = {};

// The order the build links the layers in.
std::vector<std::string> buildLayers() {
  std::vector<std::string> layers;
  std::istringstream list(STOVANEL_LAYERS);
  for (std::string layer; std::getline(list, layer, ',');) {
    layers.push_back(layer);
  }
  return layers;
}

TEST(SourceTree, EveryFolderIncludesOnlyItsOwnLayerAndThoseBelow) {
  const auto sources = readSources(STOVANEL_SOURCE_DIR);
  // A wrong path would find nothing and pass.
  ASSERT_TRUE(std::any_of(sources.begin(), sources.end(),
                          [](const SourceFile& source) { return source.path == "core/GameData.h"; }));
  const LayerReport report = checkLayers(sources, {buildLayers(), kAllowed});
  for (const LayerBreach& breach : report.breaches) {
    ADD_FAILURE() << breach.file << ":" << breach.line << " includes " << breach.included
                  << ", a layer above its own";
  }
  for (const std::string& file : report.strayFiles) {
    ADD_FAILURE() << file << " is in a folder that is no layer";
  }
  for (const auto& allowance : report.unusedAllowances) {
    ADD_FAILURE() << allowance.file << " no longer includes " << allowance.folder << ": drop its allowance";
  }
}

}  // namespace
