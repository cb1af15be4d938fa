// The gallery a reviewer asks for with `stovanel --gallery DIR`: each scene's first frame
// in each language and the page of every interface picture, each as a PNG, and the
// contact sheet of them all. Written to artefacts/gallery, where CI keeps it.
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "core/KesLocal.h"
#include "desktop/Gallery.h"
#include "render/RenderFixture.h"

namespace {
class GalleryTest : public RenderTest {};
}  // namespace

TEST_F(GalleryTest, DrawsEverySceneInEveryLanguageAndEveryPictureOntoOneSheet) {
  const std::filesystem::path folder = "artefacts/gallery";
  Gallery::Report report;
  ASSERT_TRUE(Gallery::write(*engine, *screen.renderer, folder, report));
  EXPECT_TRUE(report.blank.empty()) << report.blank.size() << " pictures draw nothing, the first "
                                    << (report.blank.empty() ? "" : report.blank.front());
  EXPECT_GT(report.pictures.size(), 50u);
  // Four scenes in each language, the picture page and the sheet.
  EXPECT_EQ(report.files.size(), 4 * KesLocal::languages().size() + 2);
  for (const auto& file : report.files) {
    EXPECT_GT(std::filesystem::file_size(file), 10'000u) << file;
  }
  ASSERT_FALSE(report.files.empty());
  EXPECT_EQ(report.files.back().filename(), "contact-sheet.png");
  EXPECT_EQ(KesLocal::getLanguage(), "Korean") << "the language the game spoke before";
  std::cout << "contact sheet of the game's look: " << std::filesystem::absolute(report.files.back()).string() << "\n";
}
