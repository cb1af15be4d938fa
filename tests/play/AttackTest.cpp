#include <gtest/gtest.h>

#include "core/KesFormat.h"
#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "play/PlayFixture.h"
#include "ui/PopupManager.h"

namespace {
using Attack = PlayTest;
}

// A tap throws the weapon; it flies into the spinning object, enters a block, takes its
// life and breaks it; a coin flies and the gold reaches GameData only when it lands.
TEST_F(Attack, ATapBreaksABlockAndTheGoldArrivesWithTheCoin) {
  GameData::getInstance()->mbln_BlockHPOne = true;
  SceneGame* game = play(0);
  frames(70);  // landed
  const std::int64_t goldBefore = GameData::getInstance()->getGold();
  const int blocksBefore = static_cast<int>(blocks(game).size());
  const long touchesBefore = GameData::getInstance()->getTouchCount();

  InputFeed::tap(fieldPoint());
  frames(1);
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), touchesBefore + 1);
  ASSERT_GE(throwsInFlight().size(), 1u);

  int broken = 0;
  for (int i = 0; i < 120 && broken == 0; ++i) {
    frames(1);
    broken = game->msv_BlockCurrent.get();
  }
  ASSERT_GE(broken, 1) << "the throw reached the shell";
  EXPECT_EQ(static_cast<int>(blocks(game).size()), blocksBefore - broken);
  const auto flying = coins(game);
  ASSERT_EQ(flying.size(), static_cast<size_t>(broken));
  EXPECT_EQ(flying.front()->msv_Gold.get(), 800);
  EXPECT_EQ(GameData::getInstance()->getGold(), goldBefore) << "nothing credited while the coin flies";
  frames(80);  // coins take 0.8 to 1.2 s
  EXPECT_TRUE(coins(game).empty());
  EXPECT_EQ(GameData::getInstance()->getGold(), goldBefore + 800 * broken);
  auto* label = game->mUI_GoldLabel->getComponentInChildren<Label>(true);
  EXPECT_EQ(label->text, KesFormat::n0(goldBefore + 800 * broken));
}

// A tap on a UI collider throws nothing and counts nothing; while a popup is up a tap
// elsewhere throws nothing but still counts.
TEST_F(Attack, UiTapsAndPopupsStopTheThrow) {
  SceneGame* game = play(0);
  const long touches = GameData::getInstance()->getTouchCount();
  SceneObject* button = Scene::create("Button", game->mUI_Effect);
  button->setLayer(Layers::nameToLayer("UI"));
  button->setLocalPosition({0, -300, 0});
  button->addComponent<BoxCollider>()->size = {200, 100, 10};
  const Camera* ui = game->mp_UICamera->getComponent<Camera>();
  const glm::vec3 onButton = ui->worldToScreenPoint(button->position());
  const float feverBefore = game->msv_FeverCurrent.get();

  game->cmd_Touch_Game({onButton.x, onButton.y, 0}, false);
  frames(1);
  EXPECT_TRUE(throwsInFlight().empty());
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), touches);
  EXPECT_EQ(game->msv_FeverCurrent.get(), feverBefore) << "no fever points";

  PopupManager::getInstance()->mbln_Show = true;
  game->cmd_Touch_Game({fieldPoint().x, fieldPoint().y, 0}, false);
  frames(1);
  EXPECT_TRUE(throwsInFlight().empty());
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), touches + 1);

  PopupManager::getInstance()->mbln_Show = false;
  game->cmd_Touch_Game({fieldPoint().x, fieldPoint().y, 0}, false);
  frames(1);
  EXPECT_FALSE(throwsInFlight().empty());
}

// The critical chance 10 + v × 10 / 100 percent, and the damage ranges of normal and
// critical throws with the CRITICALPOWER bonus, over many seeded throws.
TEST_F(Attack, CriticalChanceAndDamageOverManyThrows) {
  SceneGame* game = play(0);
  game->mp_CurrentWeapon->msv_Attack.set(100);
  setUpgrade(UPGRADE::CRITICALPOWER, 20.0f);
  struct Case {
    float percent;
    double expected;
  };
  for (const Case c : {Case{0.0f, 0.10}, Case{50.0f, 0.15}, Case{900.0f, 1.0}}) {
    setUpgrade(UPGRADE::CRITICALPERCENT, c.percent);
    int criticals = 0;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
      game->msv_FeverCurrent.set(0.0f);
      game->cmd_Attack();
      std::vector<Weapon*> made = throwsInFlight();
      ASSERT_EQ(made.size(), 1u);
      Weapon* w = made.front();
      if (w->mbln_Critical) {
        ++criticals;
        EXPECT_EQ(w->gameObject()->localScale(), glm::vec3(2.0f));
        EXPECT_GE(w->mn_Attack, 180);
        EXPECT_LE(w->mn_Attack, 300);
      } else {
        EXPECT_EQ(w->gameObject()->localScale(), glm::vec3(1.0f));
        EXPECT_GE(w->mn_Attack, 84);
        EXPECT_LE(w->mn_Attack, 156);
      }
      Scene::destroy(w->gameObject());
      frames(1);
    }
    EXPECT_NEAR(static_cast<double>(criticals) / n, c.expected, 0.02) << c.percent;
  }
}

// DOUBLE 100 doubles every attack; DOUBLE 0 still doubles 1 in 10 000.
TEST_F(Attack, DoubleThrowsOverManyAttacks) {
  SceneGame* game = play(0);
  struct Case {
    float value;
    int attacks;
    int minThrows, maxThrows;
  };
  for (const Case c : {Case{100.0f, 500, 1000, 1000}, Case{0.0f, 20000, 20000, 20012}}) {
    setUpgrade(UPGRADE::DOUBLE, c.value);
    int thrown = 0;
    for (int i = 0; i < c.attacks; ++i) {
      game->cmd_Attack_Do();
      for (Weapon* w : throwsInFlight()) {
        ++thrown;
        Scene::destroy(w->gameObject());
      }
      game->msv_FeverCurrent.set(0.0f);
      if (i % 50 == 49) {
        frames(1);
      }
    }
    EXPECT_GE(thrown, c.minThrows) << c.value;
    EXPECT_LE(thrown, c.maxThrows) << c.value;
  }
}

// A block of 5 life hit for 5 breaks; hit for 4 it flashes white and keeps 1; each hit
// shows its damage number; a paused block lets the throw pass.
TEST_F(Attack, TheBlockHitHandler) {
  SceneGame* game = play(0);
  Block* block = blocks(game).front();
  auto hit = [&](int attack) {
    SceneObject* w = Scene::instantiate(game->mp_WeaponPrefab, block->gameObject()->position(), glm::quat());
    w->getComponent<Weapon>()->mn_Attack = attack;
    block->onTriggerEnter(w);
    return w;
  };
  std::vector<SceneObject*> numbers;
  block->mn_HP = 5;
  SceneObject* first = hit(4);
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(block->mn_HP, 1);
  EXPECT_FLOAT_EQ(block->mf_AttackedEffectTime, 0.8f);
  EXPECT_EQ(game->mUI_Effect->childCount(), 1) << "one damage number";
  auto* text = game->mUI_Effect->child(0)->find("text")->getComponent<Label>();
  EXPECT_EQ(text->text, "4");
  ASSERT_NE(block->mp_Material, nullptr);
  const glm::vec4 glow = block->mc_DefaultColor;
  frames(1);
  EXPECT_LT(block->mf_AttackedEffectTime, 0.8f);
  const glm::vec4 flash = block->mp_Material->getColor("_EmissionColor");
  EXPECT_GT(flash.r, glow.r + 0.5f) << "white at the hit";
  frames(60);
  EXPECT_EQ(block->mf_AttackedEffectTime, 0.0f);
  EXPECT_EQ(block->mp_Material->getColor("_EmissionColor"), glow) << "back to its own glow after 0.8 s";

  game->mbln_Pause = true;
  SceneObject* passing = hit(50);
  EXPECT_FALSE(passing->isDestroyed());
  EXPECT_EQ(block->mn_HP, 1);
  game->mbln_Pause = false;

  block->mn_HP = 5;
  hit(5);
  EXPECT_TRUE(block->gameObject()->isDestroyed());
  EXPECT_EQ(game->msv_BlockCurrent.get(), 1);
  EXPECT_EQ(coins(game).size(), 1u);
}
