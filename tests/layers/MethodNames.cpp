/*
 * Compares the method names registered in the code with those that code and scene files use.
 * checkMethodNames gathers registrations and used names from the code, then adds the names in the
 * scenes, and only then works out which scene names are unregistered and which registrations are
 * unused. readFiles loads a tree's files in the form it takes.
 */
#include "MethodNames.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

namespace {

// The fields of scene files whose text is a method's name.
const std::set<std::string> kMethodFields = {"clickMethods", "onFinishedMethod", "mstr_RunMethod", "mstr_Method"};

// Walks the whole document at any depth. Text counts only under one of the method fields; other
// plain values are passed over.
void collectSceneNames(const nlohmann::json& node, const std::string& file, std::vector<SceneMethod>& out) {
  if (node.is_array()) {
    for (const auto& item : node) {
      collectSceneNames(item, file, out);
    }
    return;
  }
  if (!node.is_object()) {
    return;
  }
  for (const auto& [key, value] : node.items()) {
    if (!kMethodFields.contains(key)) {
      collectSceneNames(value, file, out);
      continue;
    }
    // A field may hold one name or a list, so a single value is wrapped to let one loop serve
    // both.
    const auto names = value.is_array() ? value : nlohmann::json::array({value});
    for (const auto& name : names) {
      if (name.is_string() && !name.get<std::string>().empty()) {
        out.push_back({name.get<std::string>(), file});
      }
    }
  }
}

// The text without its line comments, which name methods without calling them.
std::string withoutComments(const std::string& text) {
  static const std::regex comment(R"(//[^\n]*)");
  return std::regex_replace(text, comment, "");
}

}  // namespace

MethodNameReport checkMethodNames(const std::vector<SourceFile>& code, const std::vector<SourceFile>& scenes) {
  static const std::regex registration(R"(STOVANEL_METHOD\(\s*(\w+)\s*,\s*(\w+)\s*\))");
  static const std::regex checkedName(R"(STOVANEL_METHOD_(?:NAME|REF)\(\s*\w+\s*,\s*(\w+)\s*\))");
  // Any literal made only of word characters counts as a use, whatever it is for: "cmd_Ping" does,
  // "two words" does not. The re delimiter is needed because the pattern itself contains )".
  static const std::regex literal(R"re("(\w+)")re");
  static const std::regex handWritten(R"(registerMethod\(\s*")");
  MethodNameReport report;
  std::set<std::string> called;
  for (const SourceFile& source : code) {
    const std::string text = withoutComments(source.text);
    for (std::sregex_iterator it(text.begin(), text.end(), registration), end; it != end; ++it) {
      report.registered.push_back({(*it)[1], (*it)[2], source.path});
    }
    for (const std::regex* use : {&checkedName, &literal}) {
      for (std::sregex_iterator it(text.begin(), text.end(), *use), end; it != end; ++it) {
        called.insert((*it)[1]);
      }
    }
    if (std::regex_search(text, handWritten)) {
      report.handWritten.push_back(source.path);
    }
  }
  for (const SourceFile& scene : scenes) {
    // With exceptions off, text that does not parse gives a discarded value, from which no names
    // are collected.
    const auto document = nlohmann::json::parse(scene.text, nullptr, false);
    collectSceneNames(document, scene.path, report.named);
  }
  // Built after all code is read, so a scene may name a method registered in any file.
  std::set<std::string> registeredNames;
  for (const RegisteredMethod& method : report.registered) {
    registeredNames.insert(method.name);
  }
  for (const SceneMethod& method : report.named) {
    called.insert(method.name);
    if (!registeredNames.contains(method.name)) {
      report.unregistered.push_back(method);
    }
  }
  // Must come last, when the scenes' names are in the called set too.
  std::copy_if(report.registered.begin(), report.registered.end(), std::back_inserter(report.unused),
               [&](const RegisteredMethod& method) { return !called.contains(method.name); });
  return report;
}

// The extension includes its dot, as in ".json". Sorting keeps the order of the reports stable.
std::vector<SourceFile> readFiles(const std::filesystem::path& root, const std::string& extension) {
  std::vector<SourceFile> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
    if (!entry.is_regular_file() || entry.path().extension() != extension) {
      continue;
    }
    std::ifstream file(entry.path(), std::ios::binary);
    files.push_back({entry.path().lexically_relative(root).generic_string(),
                     std::string(std::istreambuf_iterator<char>(file), {})});
  }
  std::sort(files.begin(), files.end(), [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
  return files;
}
