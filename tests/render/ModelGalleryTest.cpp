// The worlds' models as a reviewer sees them with `stovanel --model-gallery DIR`: one
// contact sheet per world, written to artefacts/models, where CI keeps it.
#include <filesystem>
#include <iostream>

#include <gtest/gtest.h>

#include "desktop/ModelGallery.h"
#include "render/RenderFixture.h"

namespace {
class ModelGalleryTest : public RenderTest {};
}  // namespace

TEST_F(ModelGalleryTest, EveryWorldsObjectsAreDrawnOntoItsSheet) {
  const std::filesystem::path folder = "artefacts/models";
  ModelGallery::Report report;
  ASSERT_TRUE(ModelGallery::write(*engine, *screen.renderer, folder, report));
  EXPECT_TRUE(report.blank.empty()) << report.blank.size() << " objects draw nothing, the first "
                                    << (report.blank.empty() ? "" : report.blank.front());
  ASSERT_EQ(report.files.size(), 15u);
  for (const auto& file : report.files) {
    EXPECT_GT(std::filesystem::file_size(file), 20'000u) << file;
  }
  EXPECT_EQ(report.files.front().filename(), "World_00.png");
  std::cout << "the worlds' models: " << std::filesystem::absolute(folder).string() << "\n";
}
