/*
 * Finds includes that point from a lower layer's folder to a higher one. readSources loads the
 * files of a tree, and checkLayers ranks each file's folder against the folder of each include,
 * matching line by line without running a preprocessor. An upward include is either covered by an
 * allowance or reported as a breach.
 */
#include "LayerCheck.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <optional>
#include <regex>
#include <set>
#include <sstream>

namespace {
const std::set<std::string> kSourceExtensions = {".h", ".hpp", ".cpp", ".cc", ".inl"};

// A file directly under the root has no slash and gives an empty folder name.
std::string firstFolder(const std::string& path) {
  const auto slash = path.find('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// The layer's place in the order; none for a folder that is no layer.
std::optional<std::size_t> rank(const LayerRules& rules, const std::string& folder) {
  const auto it = std::find(rules.layers.begin(), rules.layers.end(), folder);
  if (it == rules.layers.end()) {
    return std::nullopt;
  }
  return static_cast<std::size_t>(it - rules.layers.begin());
}
}  // namespace

LayerReport checkLayers(const std::vector<SourceFile>& sources, const LayerRules& rules) {
  // Group 1 is the whole included path and group 2 its first folder. An include without a folder,
  // such as "Local.h", does not match, nor does a line with // before the #.
  static const std::regex include(R"(^\s*#\s*include\s*["<](([^/">]+)/[^">]*)[">])");
  LayerReport report;
  std::vector<LayerRules::Allowance> used;
  for (const SourceFile& source : sources) {
    const auto own = rank(rules, firstFolder(source.path));
    if (!own) {
      report.strayFiles.push_back(source.path);
      continue;
    }
    std::istringstream lines(source.text);
    std::string line;
    for (int number = 1; std::getline(lines, line); ++number) {
      std::smatch match;
      if (!std::regex_search(line, match, include)) {
        continue;
      }
      const std::string folder = match[2];
      const auto theirs = rank(rules, folder);
      // Folders that are no layer, such as glm, have no rank and are ignored.
      if (!theirs || *theirs <= *own) {
        continue;
      }
      const LayerRules::Allowance pair{source.path, folder};
      if (std::find(rules.allowed.begin(), rules.allowed.end(), pair) != rules.allowed.end()) {
        used.push_back(pair);
        continue;
      }
      report.breaches.push_back({source.path, number, match[1]});
    }
  }
  for (const auto& allowance : rules.allowed) {
    if (std::find(used.begin(), used.end(), allowance) == used.end()) {
      report.unusedAllowances.push_back(allowance);
    }
  }
  return report;
}

std::vector<SourceFile> readSources(const std::filesystem::path& root) {
  std::vector<SourceFile> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || !kSourceExtensions.contains(entry.path().extension().string())) {
      continue;
    }
    std::ifstream file(entry.path(), std::ios::binary);
    // Forward slashes on every platform, so paths compare equal to those in the rules.
    sources.push_back({entry.path().lexically_relative(root).generic_string(),
                       std::string(std::istreambuf_iterator<char>(file), {})});
  }
  // Directory iteration has no fixed order; sorting keeps reports the same from run to run.
  std::sort(sources.begin(), sources.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return sources;
}
