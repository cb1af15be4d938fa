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

// The layer holding a path, as its place in the order; none for a path in no layer.
std::optional<std::size_t> layerOf(const LayerRules& rules, const std::string& path) {
  std::optional<std::size_t> found;
  for (std::size_t i = 0; i < rules.layers.size(); ++i) {
    const std::string& layer = rules.layers[i];
    if (path.starts_with(layer + "/") && (!found || layer.size() > rules.layers[*found].size())) {
      found = i;
    }
  }
  return found;
}

std::string normal(const std::filesystem::path& path) { return path.lexically_normal().generic_string(); }

bool climbsOut(const std::string& path) { return path == ".." || path.starts_with("../"); }

// The file an include names, relative to the tree's root, and whether it was found from
// the including file's folder.
struct Resolved {
  std::string path;
  bool besideIncluder = false;
};

Resolved resolve(const std::set<std::string>& known, const std::string& includer, const std::string& written,
                 bool quoted) {
  const std::string beside = normal(std::filesystem::path(includer).parent_path() / written);
  const std::string fromRoot = normal(written);
  if (quoted && known.contains(beside)) {
    return {beside, true};
  }
  if (known.contains(fromRoot)) {
    return {fromRoot, false};
  }
  // Not in the tree: a path written to climb or stay beside its file can only mean that.
  const bool relative = written.starts_with("./") || written.starts_with("../");
  if (quoted && relative) {
    return {beside, true};
  }
  return {fromRoot, false};
}
}  // namespace

LayerReport checkLayers(const std::vector<SourceFile>& sources, const LayerRules& rules) {
  static const std::regex include(R"(^\s*#\s*include\s*(["<])([^">]+)[">])");
  std::set<std::string> known;
  for (const SourceFile& source : sources) {
    known.insert(source.path);
  }
  LayerReport report;
  std::vector<LayerRules::Allowance> used;
  for (const SourceFile& source : sources) {
    const auto own = layerOf(rules, source.path);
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
      const std::string written = match[2];
      const Resolved target = resolve(known, source.path, written, match[1] == "\"");
      const auto theirs = layerOf(rules, target.path);
      if (theirs && *theirs > *own) {
        const LayerRules::Allowance pair{source.path, rules.layers[*theirs]};
        if (std::find(rules.allowed.begin(), rules.allowed.end(), pair) != rules.allowed.end()) {
          used.push_back(pair);
          continue;
        }
      } else if (theirs || !(climbsOut(target.path) || target.besideIncluder)) {
        // Its own layer or one below; or no layer's, found on the include path (a system,
        // generated or other library's header).
        continue;
      }
      report.breaches.push_back({source.path, number, written});
    }
  }
  for (const auto& allowance : rules.allowed) {
    if (std::find(used.begin(), used.end(), allowance) == used.end()) {
      report.unusedAllowances.push_back(allowance);
    }
  }
  return report;
}

std::vector<SourceFile> readSources(const std::filesystem::path& root, const std::filesystem::path& under) {
  std::vector<SourceFile> sources;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root / under)) {
    if (!entry.is_regular_file() || !kSourceExtensions.contains(entry.path().extension().string())) {
      continue;
    }
    std::ifstream file(entry.path(), std::ios::binary);
    sources.push_back({entry.path().lexically_relative(root).generic_string(),
                       std::string(std::istreambuf_iterator<char>(file), {})});
  }
  std::sort(sources.begin(), sources.end(),
            [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return sources;
}
