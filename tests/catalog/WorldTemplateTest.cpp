/*
 * Checks the template inspection that logs faults in world dioramas, and the copy of a diorama
 * that shows a player's collected objects. The fixture writes a table of two worlds and one
 * template for each, builds the manager, and then hooks a ring buffer into the default logger so
 * that a test can compare the logged lines in order.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "catalog/CatalogFixture.h"
#include "catalog/TableBytes.h"

namespace {

class WorldTemplateTest : public CatalogTest {
 protected:
  void SetUp() override {
    CatalogTest::SetUp();
    TableBytes worlds;
    // Writing the count returns the table itself, so the first record follows it directly. Both
    // worlds claim three objects.
    worldRecord(worlds.i32(2), 0, 3, 1, 1, "0", 1, "0");
    worldRecord(worlds, 1, 3, 1, 1, "0", 1, "0");
    assets.write("Resources/Datas/block_world", worlds.storedText());
    // This template breaks no rule: both cameras are inactive, the objects sit at zero and there
    // are three of them. The check logs only its load and check lines for it.
    assets.write("Resources/Worlds/World_0.json", R"({
      "name": "World_0", "behaviours": [{"type": "WorldInfo"}],
      "children": [
        {"name": "Camera", "active": false},
        {"name": "TitleCamera", "active": false},
        {"name": "objects", "children": [
          {"name": "Cup", "children": [{"name": "mesh", "behaviours": [{"type": "MeshRenderer"}]}]},
          {"name": "Plate", "children": [{"name": "mesh", "behaviours": [{"type": "MeshRenderer"}]}]},
          {"name": "Bowl", "children": [{"name": "mesh", "behaviours": [{"type": "MeshRenderer"}]}]}
        ]}
      ]
    })");
    // Here the world info and camera are absent, the title camera is active by default, the
    // objects are shifted and number four instead of three. Three children each break one rule;
    // Fine breaks none.
    assets.write("Resources/Worlds/World_1.json", R"({
      "name": "World_1",
      "children": [
        {"name": "TitleCamera"},
        {"name": "objects", "position": [0, 1, 0], "children": [
          {"name": "Empty"},
          {"name": "Twins", "children": [{"name": "a"}, {"name": "b"}]},
          {"name": "Bare", "children": [{"name": "plain"}]},
          {"name": "Fine", "children": [{"name": "mesh", "behaviours": [{"type": "MeshRenderer"}]}]}
        ]}
      ]
    })");
    worlds_ = make<WorldManager>();
    sink_ = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(64);
    // Attached after the manager is made, so messages from loading the catalogue stay out of the
    // captured lines.
    spdlog::default_logger()->sinks().push_back(sink_);
  }
  void TearDown() override {
    // The default logger outlives the test, so a sink left in it would go on collecting in later
    // ones.
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
    CatalogTest::TearDown();
  }
  std::vector<std::string> logged() {
    std::vector<std::string> lines;
    for (const auto& message : sink_->last_raw()) {
      // The payload is a view into the buffered message, so its text is copied by pointer and
      // length.
      lines.emplace_back(message.payload.data(), message.payload.size());
    }
    return lines;
  }
  WorldManager* worlds_ = nullptr;
  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink_;
};

TEST_F(WorldTemplateTest, TheCheckNamesEveryFaultOfATemplate) {
  worlds_->checkWorldMap();
  const std::vector<std::string> expected = {
      "Load Map : World_0",
      "Check Map : World_0",
      "Load Map : World_1",
      "Check Map : World_1",
      "World Info is not Contain",
      "No Camera",
      "TitleCamera is Enabled",
      "Object position is not zero",
      "Object count is not equal 4",
      "Object is not have child : Empty",
      "Object is too many childs : Twins",
      "Object child is not have MeshRenderer : Bare",
  };
  EXPECT_EQ(logged(), expected);
}

TEST_F(WorldTemplateTest, ACopyOfTheDioramaShowsOnlyTheCollectedObjects) {
  WorldItem* world = worlds_->getItem(0);
  // Only 2 is a valid index among three objects; -1 and 7 must be passed over.
  world->mlst_Completes = {2, -1, 7};
  SceneObject* diorama = world->getGameObject();
  ASSERT_NE(diorama, nullptr);
  EXPECT_FALSE(diorama->isTemplate());
  world->setGameObjectInfo(diorama);
  SceneObject* objects = diorama->find("objects");
  EXPECT_FALSE(objects->child(0)->activeSelf());
  EXPECT_FALSE(objects->child(1)->activeSelf());
  EXPECT_TRUE(objects->child(2)->activeSelf());
  // A null diorama must be accepted without a crash.
  world->setGameObjectInfo(nullptr);
  worlds_->getItem(1)->mstr_WorldImage = "World_Missing";
  EXPECT_EQ(worlds_->getItem(1)->getGameObject(), nullptr);
}

}  // namespace
