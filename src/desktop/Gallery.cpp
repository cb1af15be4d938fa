/*
 * Draws the game's look into PNG files to be checked by eye. For each language it walks through
 * the stops of a screen tour, saves each frame and pastes it onto that language's contact sheet;
 * afterwards it lays out the interface pictures on one page and notes those that seem to draw
 * nothing. The caller's report gathers the files, sheets and pictures along the way. The first
 * failure stops the work, with what was written so far still in the report.
 */
#include "desktop/Gallery.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <spdlog/spdlog.h>

#include "core/KesLocal.h"
#include "desktop/ContactSheet.h"
#include "desktop/PngFile.h"
#include "desktop/ScreenTour.h"
#include "desktop/render/Renderer.h"
#include "engine/Engine.h"
#include "platform/Scene.h"
#include "platform/Widgets.h"

namespace {
namespace fs = std::filesystem;

// Scenes at the smallest phone screen the game is laid out for; the picture page at the
// interface's own size, one pixel a unit.
constexpr glm::ivec2 kSceneSize{360, 640};
constexpr glm::ivec2 kPageSize{720, 1280};
constexpr int kColumns = 8;
constexpr float kCell = 88.0f;
constexpr std::size_t kRows = 14;
// Screens side by side on a language's contact sheet.
constexpr int kSheetColumns = 8;

// Every picture the build drew, by the name scenes use, without the high-density twins.
std::vector<std::string> drawnPictures(const Engine& engine) {
  std::set<std::string> names;
  for (const fs::path& root : engine.assetRoots()) {
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(root / "Resources" / "UI", ec)) {
      const std::string stem = entry.path().stem().string();
      if (entry.path().extension() == ".png" && !stem.ends_with("@2x")) {
        names.insert("UI/" + stem + ".png");
      }
    }
  }
  return {names.begin(), names.end()};
}

// A PNG's width and height from its header; zero when it is not one.
glm::vec2 pictureSize(const std::string& picture) {
  const auto bytes = Resources::loadBytes(picture);
  if (!bytes || bytes->size() < 24) {
    return glm::vec2(0.0f);
  }
  // A PNG keeps its width at bytes 16 to 19 and its height at 20 to 23, highest byte first, hence
  // the 24 bytes asked for above. Bytes 0, 0, 1, 104 read as 256 + 104 = 360.
  const auto be32 = [&](std::size_t at) {
    return static_cast<float>((static_cast<unsigned>((*bytes)[at]) << 24) | (static_cast<unsigned>((*bytes)[at + 1]) << 16) |
                              (static_cast<unsigned>((*bytes)[at + 2]) << 8) | static_cast<unsigned>((*bytes)[at + 3]));
  };
  return {be32(16), be32(20)};
}

// A file enters the report only once it is written.
bool keep(const fs::path& file, const Picture& picture, Gallery::Report& report) {
  if (!PngFile::write(file, picture)) {
    return false;
  }
  report.files.push_back(file);
  return true;
}

// Does the cell around `centre` (pixels from the bottom left) hold anything but the page?
bool drewSomething(const Picture& page, glm::ivec2 centre) {
  const auto at = [&](int x, int y) {
    // Rows in the picture run from the top while y counts from the bottom, so on a page 1280 high
    // y = 1 is row 1278. There is no bounds check: the cells must lie inside the page.
    const std::size_t i = (static_cast<std::size_t>(page.height - 1 - y) * static_cast<std::size_t>(page.width) +
                           static_cast<std::size_t>(x)) * 4;
    return glm::ivec3(page.rgba[i], page.rgba[i + 1], page.rgba[i + 2]);
  };
  // The pixel at (1, 1) lies outside every cell, the nearest starting at x = 12, so it shows the
  // bare page.
  const glm::ivec3 ground = at(1, 1);
  int differing = 0;
  for (int y = centre.y - 40; y < centre.y + 40; ++y) {
    for (int x = centre.x - 40; x < centre.x + 40; ++x) {
      const glm::ivec3 d = glm::abs(at(x, y) - ground);
      differing += d.x + d.y + d.z > 24 ? 1 : 0;
    }
  }
  // Of the 80 x 80 = 6400 pixels, more than 300 must differ, each by over 24 summed over red,
  // green and blue; slight noise does not count as a drawing.
  return differing > 300;
}

bool picturePage(Engine& engine, Renderer& renderer, Picture& page, Gallery::Report& report) {
  if (!engine.loadScene("SceneGallery")) {
    return false;
  }
  report.pictures = drawnPictures(engine);
  if (report.pictures.size() > kRows * kColumns) {
    spdlog::error("gallery: {} pictures do not fit on the page of {}", report.pictures.size(), kRows * kColumns);
    return false;
  }
  std::vector<glm::ivec2> centres;
  for (std::size_t i = 0; i < report.pictures.size(); ++i) {
    const int column = static_cast<int>(i) % kColumns;
    const int row = static_cast<int>(i) / kColumns;
    // Positions count from the middle of the page: columns run from -308 to 308 and rows from 590
    // down to 590 - 13 * 88 = -554. Adding half the page below turns the first cell's (-308, 590)
    // into pixel (52, 1230).
    const glm::vec2 at(kCell * (static_cast<float>(column) - 0.5f * static_cast<float>(kColumns - 1)),
                       590.0f - kCell * static_cast<float>(row));
    SceneObject* o = Scene::create(report.pictures[i]);
    o->setLayer(Layers::nameToLayer("UI"));
    o->setLocalPosition({at, 0.0f});
    auto* sprite = o->addComponent<Sprite>();
    sprite->picture = report.pictures[i];
    const glm::vec2 size = pictureSize(report.pictures[i]);
    // The longer side becomes 0.9 * 88 = 79.2, so 200 x 100 is drawn as 79.2 x 39.6 and small
    // pictures are enlarged. An unread size stays zero, which also avoids dividing by it.
    sprite->size = size.x > 0.0f ? size * (0.9f * kCell / std::max(size.x, size.y)) : glm::vec2(0.0f);
    centres.emplace_back(at + 0.5f * glm::vec2(kPageSize));
  }
  engine.step(1.0f / 60.0f);
  renderer.render(kPageSize);
  page = renderer.readAll();
  for (std::size_t i = 0; i < centres.size(); ++i) {
    // A blank picture is a warning and an entry in the report; it does not make the page fail.
    if (!drewSomething(page, centres[i])) {
      spdlog::warn("gallery: the picture {} draws nothing", report.pictures[i]);
      report.blank.push_back(report.pictures[i]);
    }
  }
  return true;
}
}  // namespace

namespace Gallery {
bool write(Engine& engine, Renderer& renderer, const fs::path& folder, Report& report) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  const std::vector<std::string> languages = KesLocal::languages();
  const std::string spoken = KesLocal::getLanguage();
  const std::vector<ScreenTour::Stop> stops = ScreenTour::stops();
  // Rounded up, so a last row that is not full still gets its space: 9 stops need (9 + 7) / 8 = 2
  // rows.
  const int rows = (static_cast<int>(stops.size()) + kSheetColumns - 1) / kSheetColumns;
  ScreenTour tour;
  bool ok = true;
  for (std::size_t l = 0; l < languages.size() && ok; ++l) {
    KesLocal::setLanguage(languages[l]);
    Picture sheet = ContactSheet::blank(kSceneSize.x * kSheetColumns, kSceneSize.y * rows);
    for (std::size_t s = 0; s < stops.size() && ok; ++s) {
      if (!tour.visit(engine, stops[s])) {
        spdlog::error("gallery: the screen {} cannot be shown", stops[s].name);
        ok = false;
        break;
      }
      renderer.render(kSceneSize);
      const Picture frame = renderer.readAll();
      ok = keep(folder / fmt::format("{}-{}.png", stops[s].name, languages[l]), frame, report);
      const int at = static_cast<int>(s);
      // Filled row by row: the ninth screen, at = 8, goes to column 0 of row 1, its corner at (0,
      // 640).
      ContactSheet::paste(sheet, frame, (at % kSheetColumns) * kSceneSize.x, (at / kSheetColumns) * kSceneSize.y);
    }
    ok = ok && keep(folder / fmt::format("contact-sheet-{}.png", languages[l]), sheet, report);
    // `keep` has just added the sheet, so it is the last file in the report.
    if (ok) {
      report.sheets.push_back(report.files.back());
    }
  }
  // Reached after a failed screen too, so the player's language comes back either way, and before
  // the picture page is drawn.
  KesLocal::setLanguage(spoken);
  Picture page;
  return ok && picturePage(engine, renderer, page, report) && keep(folder / "pictures.png", page, report);
}
}  // namespace Gallery
