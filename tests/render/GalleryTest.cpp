// The gallery a reviewer asks for with `stovanel --gallery DIR`: every screen of the
// game's tour in each language, one contact sheet per language and the page of every
// interface picture. Written to artefacts/gallery, where CI keeps it.
#include <filesystem>
#include <iostream>
#include <set>

#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "desktop/Gallery.h"
#include "desktop/ScreenTour.h"
#include "render/RenderFixture.h"

namespace {
class GalleryTest : public RenderTest {};
}  // namespace

TEST_F(GalleryTest, DrawsEveryScreenInEveryLanguageOntoASheetEachAndEveryPicture) {
  const std::filesystem::path folder = "artefacts/gallery";
  Gallery::Report report;
  ASSERT_TRUE(Gallery::write(*engine, *screen.renderer, folder, report));
  EXPECT_TRUE(report.blank.empty()) << report.blank.size() << " pictures draw nothing, the first "
                                    << (report.blank.empty() ? "" : report.blank.front());
  EXPECT_GT(report.pictures.size(), 50u);
  const std::size_t screens = ScreenTour::stops().size();
  const std::size_t languages = KesLocal::languages().size();
  // Each screen in each language, a sheet per language and the picture page.
  EXPECT_EQ(report.files.size(), screens * languages + languages + 1);
  std::set<std::string> names;
  for (const auto& file : report.files) {
    EXPECT_GT(std::filesystem::file_size(file), 10'000u) << file;
    EXPECT_TRUE(names.insert(file.filename().string()).second) << file << " written twice";
  }
  ASSERT_EQ(report.sheets.size(), languages);
  for (const std::string& language : KesLocal::languages()) {
    EXPECT_TRUE(names.contains("contact-sheet-" + language + ".png")) << language;
  }
  EXPECT_EQ(KesLocal::getLanguage(), "Korean") << "the language the game spoke before";
  for (const auto& sheet : report.sheets) {
    std::cout << "contact sheet of the game's look: " << std::filesystem::absolute(sheet).string() << "\n";
  }
}
