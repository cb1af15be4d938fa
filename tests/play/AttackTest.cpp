#include <gtest/gtest.h>

#include "core/KesFormat.h"
#include "platform/Mesh.h"
#include "platform/Widgets.h"
#include "support/PlaySceneFixture.h"
#include "ui/PopupManager.h"

namespace {
using Attack = PlayTest;
}

// A tap throws the weapon; it flies into the spinning object, enters a block, takes its
// life and breaks it; a coin flies and the gold reaches GameData only when it lands.
TEST_F(Attack, ATapBreaksABlockAndTheGoldArrivesWithTheCoin) {
  GameData::getInstance()->flags().setBlockHPOne(true);
  startPlay(0);
  frames(70);  // landed
  const std::int64_t goldBefore = GameData::getInstance()->getGold();
  const int blocksBefore = static_cast<int>(blocks().size());
  const long touchesBefore = GameData::getInstance()->getTouchCount();

  InputFeed::tap(fieldPoint());
  frames(1);
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), touchesBefore + 1);
  ASSERT_GE(throwsInFlight().size(), 1u);

  int broken = 0;
  for (int i = 0; i < 120 && broken == 0; ++i) {
    frames(1);
    broken = shell().blockCurrent();
  }
  ASSERT_GE(broken, 1) << "the throw reached the shell";
  EXPECT_EQ(static_cast<int>(blocks().size()), blocksBefore - broken);
  const auto flying = coins();
  ASSERT_EQ(flying.size(), static_cast<size_t>(broken));
  EXPECT_EQ(flying.front()->msv_Gold.get(), 800);
  EXPECT_EQ(GameData::getInstance()->getGold(), goldBefore) << "nothing credited while the coin flies";
  frames(80);  // coins take 0.8 to 1.2 s
  EXPECT_TRUE(coins().empty());
  EXPECT_EQ(GameData::getInstance()->getGold(), goldBefore + 800 * broken);
  auto* label = Scene::find("UI Root/UI_Ingame/Gold/GoldLabel")->getComponentInChildren<Label>(true);
  EXPECT_EQ(label->text, KesFormat::n0(goldBefore + 800 * broken));
}

// A tap on a UI collider throws nothing and counts nothing; while play is paused a tap
// elsewhere throws nothing but still counts.
TEST_F(Attack, UiTapsAndPopupsStopTheThrow) {
  startPlay(0);
  const long touches = GameData::getInstance()->getTouchCount();
  SceneObject* button = Scene::create("Button", state().effectLayer());
  button->setLayer(Layers::nameToLayer("UI"));
  button->setLocalPosition({0, -300, 0});
  button->addComponent<BoxCollider>()->size = {200, 100, 10};
  const Camera* ui = state().uiCamera()->getComponent<Camera>();
  const glm::vec3 onButton = ui->worldToScreenPoint(button->position());
  const float feverBefore = fever().gauge();

  attack().touchGame({onButton.x, onButton.y, 0}, false);
  frames(1);
  EXPECT_TRUE(throwsInFlight().empty());
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), touches);
  EXPECT_EQ(fever().gauge(), feverBefore) << "no fever points";

  state().pause(PauseReason::NewObjectShow);
  attack().touchGame({fieldPoint().x, fieldPoint().y, 0}, false);
  frames(1);
  EXPECT_TRUE(throwsInFlight().empty());
  EXPECT_EQ(GameData::getInstance()->getTouchCount(), touches + 1);

  state().resume(PauseReason::NewObjectShow);
  attack().touchGame({fieldPoint().x, fieldPoint().y, 0}, false);
  frames(1);
  EXPECT_FALSE(throwsInFlight().empty());
}

// The critical chance 10 + v × 10 / 100 percent, and the damage ranges of normal and
// critical throws with the CRITICALPOWER bonus, over many seeded throws.
TEST_F(Attack, CriticalChanceAndDamageOverManyThrows) {
  startPlay(0);
  attack().currentWeapon()->msv_Attack.set(100);
  setUpgradeValue(UPGRADE::CRITICALPOWER, 20.0f);
  struct Case {
    float percent;
    double expected;
  };
  for (const Case c : {Case{0.0f, 0.10}, Case{50.0f, 0.15}, Case{900.0f, 1.0}}) {
    setUpgradeValue(UPGRADE::CRITICALPERCENT, c.percent);
    int criticals = 0;
    const int n = 3000;
    for (int i = 0; i < n; ++i) {
      fever().feverReset();
      attack().attack();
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
  startPlay(0);
  struct Case {
    float value;
    int attacks;
    int minThrows, maxThrows;
  };
  for (const Case c : {Case{100.0f, 500, 1000, 1000}, Case{0.0f, 20000, 20000, 20012}}) {
    setUpgradeValue(UPGRADE::DOUBLE, c.value);
    int thrown = 0;
    for (int i = 0; i < c.attacks; ++i) {
      attack().attackDo();
      for (Weapon* w : throwsInFlight()) {
        ++thrown;
        Scene::destroy(w->gameObject());
      }
      fever().feverReset();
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
  startPlay(0);
  frames(1);  // the blocks' first frame
  Block* block = blocks().front();
  auto hit = [&](int power) {
    SceneObject* w = Scene::instantiate(attack().weaponPrefab(), block->gameObject()->position(), glm::quat());
    w->getComponent<Weapon>()->mn_Attack = power;
    block->onTriggerEnter(w);
    return w;
  };
  std::vector<SceneObject*> numbers;
  block->mn_HP = 5;
  SceneObject* first = hit(4);
  EXPECT_TRUE(first->isDestroyed());
  EXPECT_EQ(block->mn_HP, 1);
  EXPECT_FLOAT_EQ(block->mf_AttackedEffectTime, 0.8f);
  EXPECT_EQ(state().effectLayer()->childCount(), 1) << "one damage number";
  auto* text = state().effectLayer()->child(0)->find("text")->getComponent<Label>();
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

  state().pause(PauseReason::NewObjectShow);
  SceneObject* passing = hit(50);
  EXPECT_FALSE(passing->isDestroyed());
  EXPECT_EQ(block->mn_HP, 1);
  state().resume(PauseReason::NewObjectShow);

  block->mn_HP = 5;
  hit(5);
  EXPECT_TRUE(block->gameObject()->isDestroyed());
  EXPECT_EQ(shell().blockCurrent(), 1);
  EXPECT_EQ(coins().size(), 1u);
}

// A knife that ends is put away and thrown again: the next throw is the same knife, back
// at the weapon, still and at its own size. A new weapon's throws are its own knives: the
// old ones waiting go.
TEST_F(Attack, EndedKnivesAreThrownAgainUntilTheWeaponChanges) {
  startPlay(0);
  frames(70);  // landed
  attack().attack();
  ASSERT_EQ(throwsInFlight().size(), 1u);
  SceneObject* knife = throwsInFlight().front()->gameObject();
  const glm::vec3 from = knife->position();
  for (int i = 0; i < 180 && knife->activeSelf(); ++i) {
    frames(1);
  }
  ASSERT_FALSE(knife->activeSelf()) << "the throw ended";
  ASSERT_FALSE(knife->isDestroyed());

  attack().attack();
  ASSERT_EQ(throwsInFlight().size(), 1u);
  EXPECT_EQ(throwsInFlight().front()->gameObject(), knife);
  EXPECT_EQ(knife->position(), from);
  EXPECT_EQ(knife->getComponent<Rigidbody>()->velocity(), glm::vec3(0.0f));
  EXPECT_EQ(knife->getComponent<Rigidbody>()->pending().velocity, std::nullopt);
  const float size = knife->localScale().x;
  EXPECT_TRUE(size == 1.0f || size == 2.0f) << size;
  for (int i = 0; i < 180 && knife->activeSelf(); ++i) {
    frames(1);
  }
  ASSERT_FALSE(knife->activeSelf());

  WeaponManager* weapons = WeaponManager::getInstance();
  weapons->msv_WeaponLevel.set(weapons->getLevel() + 1);
  attack().refreshWeapon();
  const ObjectHandle old = knife->handle();
  attack().attack();
  frames(1);
  EXPECT_EQ(old.get(), nullptr) << "the old weapon's knife went";
  ASSERT_EQ(throwsInFlight().size(), 1u);
  EXPECT_NE(throwsInFlight().front()->gameObject(), knife);
}
