#include <gtest/gtest.h>

#include <fstream>
#include <regex>

#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "support/PlaySceneFixture.h"

namespace {
using Content = PlayTest;

bool isWeaponTemplate(const SceneObject* t) {
  const auto* body = t->getComponent<Rigidbody>();
  return body != nullptr && !body->isKinematic && t->getComponent<Collider>() != nullptr &&
         t->getComponent<Weapon>() != nullptr && t->layer() == Layers::nameToLayer("WEAPON");
}
}  // namespace

// The developer check finds nothing to report on any world of the table, and every
// object's single child draws the model of its name from the world's model file, within
// the triangle budget.
TEST_F(Content, EveryWorldPassesTheTemplateCheck) {
  WorldManager* worlds = WorldManager::getInstance();
  ASSERT_EQ(worlds->getCount(), 15);
  auto sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(512);
  spdlog::default_logger()->sinks().push_back(sink);
  worlds->checkWorldMap();
  spdlog::default_logger()->sinks().pop_back();
  for (const std::string& line : sink->last_formatted()) {
    const bool expected = line.find("Load Map : ") != std::string::npos || line.find("Check Map : ") != std::string::npos;
    EXPECT_TRUE(expected) << line;
  }
  for (int w = 0; w < worlds->getCount(); ++w) {
    const WorldItem* item = worlds->getItem(w);
    const SceneObject* t = WorldManager::getTemplate(item->mstr_WorldImage);
    ASSERT_NE(t, nullptr) << item->mstr_WorldImage;
    EXPECT_TRUE(t->find("Ground") != nullptr || t->find("ground") != nullptr) << item->mstr_WorldImage;
    for (const char* part : {"Light", "ObjectPosition"}) {
      EXPECT_NE(t->find(part), nullptr) << item->mstr_WorldImage << " " << part;
    }
    const SceneObject* objects = t->find("objects");
    for (int i = 0; i < objects->childCount(); ++i) {
      const auto* filter = objects->child(i)->child(0)->getComponent<MeshFilter>();
      ASSERT_NE(filter, nullptr);
      EXPECT_EQ(filter->shape, "model") << objects->child(i)->name();
      EXPECT_EQ(filter->node, objects->child(i)->name()) << "the model of its own name";
      EXPECT_GT(filter->sharedMesh()->indices.size(), 36u) << objects->child(i)->name() << ": more than one box";
      // What one object may cost the play frame beside the shell's blocks.
      constexpr std::size_t kTriangleBudget = 4000;
      EXPECT_LE(filter->sharedMesh()->indices.size() / 3, kTriangleBudget) << objects->child(i)->name();
    }
  }
}

// Every weapon the table names, every sub-weapon level the upgrades reach, and the 13
// block kinds have their templates, as the play scene uses them.
TEST_F(Content, WeaponSubWeaponAndBlockTemplates) {
  for (const WeaponItem& weapon : WeaponManager::getInstance()->mlst_Weapons) {
    const SceneObject* t = weapon.getPrefab();
    ASSERT_NE(t, nullptr) << weapon.mstr_PrefabName;
    EXPECT_TRUE(isWeaponTemplate(t)) << weapon.mstr_PrefabName;
  }
  UpgradeManager* upgrades = UpgradeManager::getInstance();
  for (auto [kind, prefix] : {std::pair{UPGRADE::SUBATTACK_0, "SUBWeapon_"}, std::pair{UPGRADE::SUBATTACK_1, "SUBWeapon2_"}}) {
    const int levels = static_cast<int>(upgrades->getGroup(kind)->mlst_Items.size());
    ASSERT_GT(levels, 1);
    for (int level = 1; level < levels; ++level) {
      const std::string name = prefix + std::to_string(level - 1);
      const SceneObject* t = Resources::load("Weapons/" + name);
      ASSERT_NE(t, nullptr) << name;
      EXPECT_TRUE(isWeaponTemplate(t)) << name;
    }
  }
  startPlay(0);
  ASSERT_EQ(shell().blockTemplates().size(), 13u);
  for (const SceneObject* block : shell().blockTemplates()) {
    ASSERT_NE(block, nullptr);
    const auto* collider = block->getComponent<Collider>();
    ASSERT_NE(collider, nullptr);
    EXPECT_TRUE(collider->isTrigger);
    EXPECT_NE(block->getComponent<Block>(), nullptr);
    const auto* renderer = block->child(0)->getComponent<MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_NE(renderer->material().emission(), glm::vec4(0, 0, 0, 1)) << "blocks glow with their own emission";
  }
  // Every template the play scene names (coins, effects, the gold object) is there.
  std::ifstream file(std::string(STOVANEL_ASSET_DIR) + "/scenes/SceneGame.json");
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  const std::regex reference(R"re("template":\s*"([^"]+)")re");
  int named = 0;
  for (auto it = std::sregex_iterator(text.begin(), text.end(), reference); it != std::sregex_iterator(); ++it) {
    EXPECT_NE(Resources::load((*it)[1].str()), nullptr) << (*it)[1].str();
    ++named;
  }
  EXPECT_GT(named, 13);
}

// Each world is played over its own sky.
TEST_F(Content, ThePlayScreenShowsTheBackgroundOfTheWorldInPlay) {
  for (const int world : {0, 7, 14}) {
    loadPlay(world);
    frames(1);
    const Sprite* sky = Scene::find("Background")->getComponent<Sprite>();
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->picture, "UI/Background_" + worlds->getItem(world)->mstr_WorldImage + ".png");
  }
}
