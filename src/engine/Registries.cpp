#include <unordered_map>

#include <spdlog/spdlog.h>

#include "platform/Scene.h"

namespace BehaviourRegistry {
namespace {
std::unordered_map<std::string, Factory>& factories() {
  static std::unordered_map<std::string, Factory> table;
  return table;
}
}  // namespace

bool add(const char* typeName, Factory factory) {
  factories()[typeName] = factory;
  return true;
}

std::unique_ptr<Behaviour> create(const std::string& typeName) {
  auto it = factories().find(typeName);
  return it == factories().end() ? nullptr : it->second();
}
}  // namespace BehaviourRegistry

namespace Layers {
namespace {
constexpr int kLayerCount = 32;
// The built-in layers keep their usual numbers; the game's own take the free ones, in
// the order this thread's games first name them.
struct Table {
  std::string names[kLayerCount] = {"Default", "TransparentFX", "Ignore Raycast", "", "Water", "UI"};
};
Table& table() {
  thread_local Table t;
  return t;
}
}  // namespace

int nameToLayer(const std::string& name) {
  Table& t = table();
  for (int i = 0; i < kLayerCount; ++i) {
    if (t.names[i] == name) {
      return i;
    }
  }
  for (int i = 8; i < kLayerCount; ++i) {
    if (t.names[i].empty()) {
      t.names[i] = name;
      return i;
    }
  }
  spdlog::error("ERROR : no free layer for {}", name);
  return 0;
}

std::string layerToName(int layer) {
  return layer >= 0 && layer < kLayerCount ? table().names[layer] : std::string{};
}
}  // namespace Layers
