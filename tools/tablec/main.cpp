// tablec: compiles the data tables' TSV sources into the scrambled tables the game
// reads, and prints a built table back as TSV.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

#include <CLI/CLI.hpp>

#include "TableCompiler.h"

namespace fs = std::filesystem;

namespace {

// Binary mode keeps the bytes as they are, which built tables need. An empty file gives an empty
// string, while one that can't be opened gives nothing.
std::optional<std::string> readFile(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    return std::nullopt;
  }
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stem drops the folder and the last extension, so "data/block_weapon.tsv" looks up
// "block_weapon". An unknown name is reported here, so callers must not report it again.
std::optional<std::vector<FieldLayout>> layoutOf(const fs::path& path) {
  auto layout = TableLayouts::forTable(path.stem().string());
  if (!layout) {
    std::cerr << path.string() << ": not a table the game reads\n";
  }
  return layout;
}

// Stops at the first source that fails; tables already renamed into place stay there.
int compileTables(const std::vector<fs::path>& sources, const fs::path& outDir) {
  std::error_code error;
  // A folder that already exists is not an error.
  fs::create_directories(outDir, error);
  if (error) {
    std::cerr << outDir.string() << ": " << error.message() << '\n';
    return 1;
  }
  for (const fs::path& source : sources) {
    const auto layout = layoutOf(source);
    const auto text = readFile(source);
    if (!layout || !text) {
      if (layout) {
        std::cerr << source.string() << ": cannot be read\n";
      }
      return 1;
    }
    const auto result = TableCompiler::compile(*text, *layout);
    if (const auto* failure = std::get_if<TableError>(&result)) {
      std::cerr << source.string() << ":" << failure->line << ": " << failure->message << '\n';
      return 1;
    }
    const auto& bytes = std::get<std::vector<std::uint8_t>>(result);
    // Written beside and renamed, so the game never reads a half-written table.
    const fs::path target = outDir / source.stem();
    const fs::path partial = target.string() + ".partial";
    {
      // The inner block closes the stream, flushing its buffer, before the file is renamed.
      std::ofstream out(partial, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      if (!out) {
        std::cerr << partial.string() << ": cannot be written\n";
        return 1;
      }
    }
    // Replaces a table left by an earlier run. Both paths are in the same folder, so the data
    // needn't move to another file system.
    fs::rename(partial, target, error);
    if (error) {
      std::cerr << target.string() << ": " << error.message() << '\n';
      return 1;
    }
  }
  return 0;
}

// The layout comes from the file's name, so a built table must keep its table name to be dumped.
int dumpTable(const fs::path& path) {
  const auto layout = layoutOf(path);
  const auto bytes = readFile(path);
  if (!layout || !bytes) {
    if (layout) {
      std::cerr << path.string() << ": cannot be read\n";
    }
    return 1;
  }
  const auto result = TableCompiler::dump(std::vector<std::uint8_t>(bytes->begin(), bytes->end()), *layout);
  if (const auto* failure = std::get_if<TableError>(&result)) {
    std::cerr << path.string() << ": broken table: " << failure->message << '\n';
    return 1;
  }
  std::cout << std::get<std::string>(result);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  CLI::App app{"Compiles the game's data tables from their TSV sources"};
  std::vector<fs::path> sources;
  fs::path outDir;
  fs::path dumpPath;
  app.add_option("sources", sources, "TSV sources, one per table (block_weapon.tsv, ...)");
  app.add_option("--out", outDir, "Folder the built tables are written to");
  auto* dump = app.add_option("--dump", dumpPath, "Print a built table back as TSV");
  // Returns from main on its own when parsing fails or help is asked for.
  CLI11_PARSE(app, argc, argv);
  // True when --dump was given, in which case any sources and --out are ignored.
  if (*dump) {
    return dumpTable(dumpPath);
  }
  // Neither has a default, so compiling needs at least one source and a folder.
  if (sources.empty() || outDir.empty()) {
    std::cerr << app.help();
    return 1;
  }
  return compileTables(sources, outDir);
}
