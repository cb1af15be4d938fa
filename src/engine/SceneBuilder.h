#pragma once
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Scene.h"

// Builds object trees from scene and template files, and copies trees.
namespace SceneBuilder {
// A reference field waiting for the whole tree to exist.
struct PendingRef {
  SceneObject** slot;
  nlohmann::json spec;
};

// Builds one object (and its children) from its description. References are collected
// in `refs`; `resolveRoot` is where relative paths start (a template's root), or none
// for paths from the scene's roots.
std::unique_ptr<SceneObject> build(const nlohmann::json& description, std::vector<PendingRef>& refs);
void resolve(std::vector<PendingRef>& refs, const SceneObject* resolveRoot);

// A deep copy of `original` with references inside it pointed at the copy.
std::unique_ptr<SceneObject> copyTree(const SceneObject* original);

// Loads "scenes/<name>.json" into the running scene's roots; false if it is missing.
bool loadSceneFile(const std::string& name);
// Loads "Resources/<path>.json" as a template; none if missing or broken.
std::unique_ptr<SceneObject> loadTemplateFile(const std::string& path);
}  // namespace SceneBuilder
