#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "LayerCheck.h"

// The names behaviours register their methods under, read from the source as text, set
// against the names that scene, layout and template files and the code itself call.
struct RegisteredMethod {
  std::string owner;
  std::string name;
  std::string file;
  bool operator==(const RegisteredMethod&) const = default;
};

// A method a scene file names: a button's click, a tween's end, the back key's target,
// an effect's finishing call.
struct SceneMethod {
  std::string name;
  std::string file;
  bool operator==(const SceneMethod&) const = default;
};

struct MethodNameReport {
  std::vector<RegisteredMethod> registered;
  std::vector<SceneMethod> named;
  // Registered, but called by no scene file and no code.
  std::vector<RegisteredMethod> unused;
  // Named by a scene file, but registered by no behaviour.
  std::vector<SceneMethod> unregistered;
  // Files that register a method under a name written out by hand.
  std::vector<std::string> handWritten;
};

// `code`: the game's and tools' sources; `scenes`: the JSON files of the assets.
MethodNameReport checkMethodNames(const std::vector<SourceFile>& code, const std::vector<SourceFile>& scenes);

// Every file under `root` whose name ends in `extension`, with paths relative to it.
std::vector<SourceFile> readFiles(const std::filesystem::path& root, const std::string& extension);
