/*
 * Writes small scene and template files as JSON, loads them through the engine and checks the
 * objects that come out. SetUp puts the scenes Alpha and Beta and the template Things/Crate in
 * place before a test loads anything; Alpha uses the template and both scenes carry a TestService.
 * Probe behaviours leave lines such as "ctrl.awake" in a shared log, which shows which life-cycle
 * calls ran. Scene::loadScene takes effect at the end of a frame, so tests step a frame before
 * looking, while the result of engine->loadScene can be checked at once.
 */
#include <gtest/gtest.h>

#include <glm/gtc/epsilon.hpp>

#include "platform/Singleton.h"
#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
// A long-lived service, as the catalogues and managers are.
class Service : public SingletonBehaviour<Service> {
 public:
  static constexpr const char* kTypeName = "TestService";
  // Tells the copies apart: Alpha's service carries 1 and Beta's 2, so the value shows which one
  // is still the singleton after a scene change.
  int number = 0;
  void fields(FieldVisitor& v) override { v.field("number", number); }
  void awake() override { claimSingleton(); }
};
// Runs during static initialisation, before the tests, so that "type": "TestService" in a scene
// file finds a factory; the key must stay equal to the string in the JSON below.
const bool kServiceRegistered = BehaviourRegistry::add(
    Service::kTypeName, []() -> std::unique_ptr<Behaviour> { return std::make_unique<Service>(); });

class SceneFileTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is static and outlives a test, so lines left by an earlier one would upset the
    // searches and the count of "crate.awake".
    Probe::log().clear();
    // Loaded later as "Things/Crate", without the Resources folder or the extension. Its target
    // "Lid" is looked up from the crate itself, whereas Alpha's "Root/Hidden" starts at the
    // scene's roots.
    assets.write("Resources/Things/Crate.json", R"({
      "name": "Crate", "layer": "BLOCK",
      "behaviours": [{"type": "Probe", "tag": "crate", "target": "Lid"}],
      "children": [{"name": "Lid", "position": [0, 1, 0]}]
    })");
    assets.write("scenes/Alpha.json", R"({
      "objects": [
        {"name": "Root", "position": [1, 2, 3], "rotation": [0, 90, 0], "scale": 2,
         "children": [
           {"name": "Hidden", "active": false, "layer": "UI",
            "behaviours": [{"type": "Probe", "tag": "hidden"}]},
           {"name": "Box", "template": "Things/Crate", "position": [5, 0, 0]}
         ]},
        {"name": "Controller", "behaviours": [
          {"type": "Probe", "tag": "ctrl", "number": 42, "speed": "fast", "text": "안녕",
           "target": "Root/Hidden", "targets": ["Root", {"template": "Things/Crate"}, null, "Root/Missing"]},
          {"type": "NoSuchBehaviour"}
        ]},
        {"name": "Services", "behaviours": [{"type": "TestService", "number": 1}]}
      ]
    })");
    assets.write("scenes/Beta.json", R"({
      "objects": [
        {"name": "Other", "behaviours": [{"type": "Probe", "tag": "other"}]},
        {"name": "Services", "behaviours": [{"type": "TestService", "number": 2}]}
      ]
    })");
  }
};
}  // namespace

TEST_F(SceneFileTest, BuildsTheTreeFieldsAndReferences) {
  ASSERT_TRUE(engine->loadScene("Alpha"));
  SceneObject* root = Scene::find("Root");
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->localScale(), glm::vec3(2.0f));
  EXPECT_TRUE(glm::all(glm::epsilonEqual(root->eulerAngles(), glm::vec3(0, 90, 0), 1e-3f)));

  SceneObject* hidden = Scene::find("Root/Hidden");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->activeSelf());
  EXPECT_EQ(hidden->layer(), Layers::nameToLayer("UI"));
  EXPECT_EQ(hidden->path(), "Root/Hidden");

  auto* ctrl = Scene::find("Controller")->getComponent<Probe>();
  ASSERT_NE(ctrl, nullptr);
  EXPECT_EQ(ctrl->number, 42);
  EXPECT_EQ(ctrl->speed, 1.5f) << "a field of the wrong type keeps its default";
  EXPECT_EQ(ctrl->text, "안녕");
  EXPECT_EQ(ctrl->target, hidden);
  // References that cannot be resolved keep their slot as null: the explicit null and
  // "Root/Missing" still count, so later indices do not shift. Entry 1 names a template and yields
  // the stored template, not an instance.
  ASSERT_EQ(ctrl->targets.size(), 4u);
  EXPECT_EQ(ctrl->targets[0], root);
  ASSERT_NE(ctrl->targets[1], nullptr);
  EXPECT_TRUE(ctrl->targets[1]->isTemplate());
  EXPECT_EQ(ctrl->targets[2], nullptr);
  EXPECT_EQ(ctrl->targets[3], nullptr);
  EXPECT_EQ(Scene::find("Controller")->behaviours().size(), 1u) << "an unknown type is skipped";

  // The template's instance: world position through the scaled, turned parent, and its
  // own reference pointing into the instance, not into the stored template.
  SceneObject* box = Scene::find("Root/Box");
  ASSERT_NE(box, nullptr);
  // Root scales the local (5, 0, 0) by 2 to (10, 0, 0), its 90 degree turn about y takes that to
  // (0, 0, -10), and adding Root's (1, 2, 3) gives (1, 2, -7).
  EXPECT_TRUE(glm::all(glm::epsilonEqual(box->position(), glm::vec3(1, 2, -7), 1e-4f)));
  EXPECT_EQ(box->getComponent<Probe>()->target, box->find("Lid"));
  EXPECT_EQ(box->layer(), Layers::nameToLayer("BLOCK"));

  // Only live, active objects woke; the inactive one and the template did not.
  const auto& log = Probe::log();
  EXPECT_NE(std::find(log.begin(), log.end(), "ctrl.awake"), log.end());
  EXPECT_NE(std::find(log.begin(), log.end(), "crate.awake"), log.end());
  EXPECT_EQ(std::count(log.begin(), log.end(), "crate.awake"), 1);
  EXPECT_EQ(std::find(log.begin(), log.end(), "hidden.awake"), log.end());
}

TEST_F(SceneFileTest, InstancesAreDeepCopiesOfTheirTemplate) {
  ASSERT_TRUE(engine->loadScene("Alpha"));
  const SceneObject* crate = Resources::load("Things/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(Resources::load("Things/Crate"), crate) << "templates load once";

  SceneObject* a = Scene::instantiate(crate, glm::vec3(0, 0, 4), glm::quat(1, 0, 0, 0));
  // Copied from a live instance before that one is changed, and without a placement, so b takes
  // over a's position (0, 0, 4) and must show none of the edits below.
  SceneObject* b = Scene::instantiate(a);
  a->find("Lid")->setLocalPosition(glm::vec3(9.0f));
  a->getComponent<Probe>()->number = 99;

  EXPECT_EQ(crate->find("Lid")->localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(crate->getComponent<Probe>()->number, 7);
  EXPECT_EQ(b->find("Lid")->localPosition(), glm::vec3(0, 1, 0));
  EXPECT_EQ(b->position(), glm::vec3(0, 0, 4));
  EXPECT_EQ(b->getComponent<Probe>()->target, b->find("Lid")) << "a copy of a copy points into itself";
  EXPECT_FALSE(b->isTemplate());

  Scene::destroy(const_cast<SceneObject*>(crate));
  frames(1);
  EXPECT_EQ(Resources::load("Things/Crate"), crate) << "templates cannot be destroyed";
}

TEST_F(SceneFileTest, SceneChangeHappensBetweenFramesAndKeepsSurvivors) {
  ASSERT_TRUE(engine->loadScene("Alpha"));
  frames(1);
  ASSERT_EQ(Service::getInstance()->number, 1);
  SceneObject* firstService = Service::getInstance()->gameObject();
  Probe::log().clear();

  Scene::loadScene("Beta");
  EXPECT_NE(Scene::find("Controller"), nullptr) << "the swap waits for the end of the frame";
  frames(1);
  EXPECT_EQ(Scene::activeSceneName(), "Beta");
  EXPECT_EQ(Scene::find("Controller"), nullptr);
  EXPECT_NE(Scene::find("Other"), nullptr);
  const auto& log = Probe::log();
  EXPECT_NE(std::find(log.begin(), log.end(), "ctrl.onDestroy"), log.end());

  // The first service survived; the second copy brought by Beta removed itself and
  // left its object, emptied, to go with Beta.
  EXPECT_EQ(Service::getInstance()->gameObject(), firstService);
  EXPECT_EQ(Service::getInstance()->number, 1);
  int services = 0;
  int emptied = 0;
  // Both objects are roots named "Services", so a lookup by name could not tell them apart; the
  // loop counts those with a service and those without.
  for (SceneObject* r : Scene::roots()) {
    if (r->name() == "Services") {
      services += r->getComponent<Service>() != nullptr;
      emptied += r->getComponent<Service>() == nullptr;
    }
  }
  EXPECT_EQ(services, 1);
  EXPECT_EQ(emptied, 1);

  frames(1);
  EXPECT_NE(std::find(log.begin(), log.end(), "other.start"), log.end());
}

TEST_F(SceneFileTest, MissingOrBrokenFilesAreReportedNotFatal) {
  assets.write("scenes/Broken.json", "{ not json");
  assets.write("Resources/Things/Broken.json", "[1, 2]");
  EXPECT_FALSE(engine->loadScene("Nowhere"));
  ASSERT_TRUE(engine->loadScene("Alpha"));
  Scene::loadScene("Broken");
  frames(1);
  EXPECT_EQ(Resources::load("Things/Broken"), nullptr);
  EXPECT_EQ(Resources::load("../../etc/passwd"), nullptr);
  // Seen from the Resources folder this path names the scene file SetUp wrote; a name that climbs
  // out of the folder gives no bytes.
  EXPECT_FALSE(Resources::loadBytes("../scenes/Alpha.json").has_value());
  ASSERT_TRUE(Resources::loadBytes("Things/Crate").has_value());
}
