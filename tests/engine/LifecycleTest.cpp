/*
 * Steps a test scene frame by frame and checks in what order, and in which frame, behaviours wake,
 * start, update, run delayed calls and routines, and leave. Many of the behaviours append short
 * strings to one shared list, Probe::log(), so a test can compare a whole stretch of frames at
 * once. Reading the list through takeLog also empties it, so a comparison covers what happened
 * since the last read. Other tests look at counters, handles or the clock.
 */
#include <gtest/gtest.h>

#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
class LifecycleTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // The log is shared by all probes and outlives a test, so entries left by an earlier one would
    // spoil the first comparison.
    Probe::log().clear();
  }
  // Builds the probe by hand and tags it before attaching: awake and onEnable run inside attach,
  // and their entries must already carry the tag.
  Probe* probeOn(const std::string& name, const std::string& tag, SceneObject* parent = nullptr) {
    SceneObject* o = Scene::create(name, parent);
    auto probe = std::make_unique<Probe>();
    probe->tag = tag;
    return static_cast<Probe*>(o->attach(std::move(probe)));
  }
  // Hands over the entries and leaves an empty list behind, so calling it and dropping the result
  // serves as a clear.
  std::vector<std::string> takeLog() { return std::exchange(Probe::log(), {}); }
};

// A behaviour that runs a routine and a delayed call, to see where they fall in a frame.
class Scheduled : public BehaviourOf<Scheduled> {
 public:
  static constexpr const char* kTypeName = "Scheduled";
  void registerMethods() override {
    registerMethod("cmd_Later", [] { Probe::log().push_back("delayed"); });
  }
  void start() override {
    // A delay of zero still does not run the call here: it comes after this frame's updates.
    invoke("cmd_Later", 0.0f);
    // The routine runs to its first wait inside startRoutine, so "routine.0" is logged during
    // start, ahead of the first update.
    startRoutine(steps());
  }
  Routine steps() {
    Probe::log().push_back("routine.0");
    co_await Wait::nextFrame();
    Probe::log().push_back("routine.1");
  }
};

// Has work for a few frames after each poke, then switches its update off.
class Flasher : public BehaviourOf<Flasher> {
 public:
  static constexpr const char* kTypeName = "Flasher";
  int framesLeft = 0;
  void update() override {
    // The frame that finds no work left does the switching off, so a poke costs three updates: two
    // that flash and one that goes idle.
    if (framesLeft == 0) {
      setUpdating(false);
      return;
    }
    --framesLeft;
    Probe::log().push_back("flash");
  }
  void poke() {
    // The count is set, not added to, so a poke in the middle of a run starts again from two.
    framesLeft = 2;
    setUpdating(true);
  }
};

// Each overrides one of the two per-frame hooks only.
class UpdateOnly : public BehaviourOf<UpdateOnly> {
 public:
  static constexpr const char* kTypeName = "UpdateOnly";
  void update() override { Probe::log().push_back("u.update"); }
};
class LateOnly : public BehaviourOf<LateOnly> {
 public:
  static constexpr const char* kTypeName = "LateOnly";
  void lateUpdate() override { Probe::log().push_back("l.lateUpdate"); }
};
}  // namespace

TEST_F(LifecycleTest, FrameRunsHooksInTheEngineOrder) {
  Probe* p = probeOn("A", "a");
  p->gameObject()->addComponent<Scheduled>();
  // Attaching wakes and enables at once, while start waits for the first frame.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.awake", "a.onEnable"}));

  frames(1);
  // start, update, then delayed calls and routines, then late update.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.start", "routine.0", "a.update", "delayed", "a.lateUpdate"}));
  frames(1);
  // The routine resumes between update and late update; the delayed call ran once and does not
  // come back.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.update", "routine.1", "a.lateUpdate"}));

  ObjectHandle handle = p->gameObject()->handle();
  Scene::destroy(p->gameObject());
  EXPECT_NE(handle.get(), nullptr) << "destruction waits for the end of the frame";
  EXPECT_TRUE(handle.get()->isDestroyed());
  EXPECT_EQ(Scene::find("A"), nullptr) << "finding skips what is being destroyed";
  // Destroying only marks the object for now; its hooks run when the frame ends, and it gets no
  // further update before them.
  EXPECT_TRUE(takeLog().empty());
  frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.onDisable", "a.onDestroy"}));
  EXPECT_EQ(handle.get(), nullptr);
}

TEST_F(LifecycleTest, InactiveObjectsWakeOnlyWhenSwitchedOn) {
  SceneObject* parent = Scene::create("Parent");
  parent->setActive(false);
  Probe* child = probeOn("Child", "c", parent);
  frames(2);
  EXPECT_TRUE(takeLog().empty()) << "nothing runs under an inactive parent";
  EXPECT_FALSE(child->gameObject()->activeInHierarchy());
  // activeSelf is the object's own switch; activeInHierarchy also needs the parents above it to be
  // on.
  EXPECT_TRUE(child->gameObject()->activeSelf());

  parent->setActive(true);
  // Switching the parent on wakes the child inside setActive, before any frame runs.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"c.awake", "c.onEnable"}));
  frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"c.start", "c.update", "c.lateUpdate"}));

  parent->setActive(false);
  parent->setActive(true);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"c.onDisable", "c.onEnable"})) << "awake runs once";
}

TEST_F(LifecycleTest, DisabledBehaviourSkipsUpdatesButStillWakes) {
  Probe* p = probeOn("A", "a");
  p->setEnabled(false);
  takeLog();
  frames(1);
  EXPECT_TRUE(takeLog().empty());
  p->setEnabled(true);
  frames(1);
  // Start was held back together with the updates, and comes in the first frame after enabling.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.onEnable", "a.start", "a.update", "a.lateUpdate"}));
}

// An update switched off is passed by, late update and all; switched on again it comes
// back in its place among the others.
TEST_F(LifecycleTest, UpdateSwitchedOffIsPassedByUntilSwitchedOn) {
  probeOn("A", "a");
  Probe* b = probeOn("B", "b");
  probeOn("C", "c");
  frames(1);
  takeLog();

  b->setUpdating(false);
  frames(2);
  // b.lateUpdate is still in the list: setUpdating(false) takes away update alone.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.update", "c.update", "a.lateUpdate", "b.lateUpdate",
                                                 "c.lateUpdate", "a.update", "c.update", "a.lateUpdate",
                                                 "b.lateUpdate", "c.lateUpdate"}));
  EXPECT_FALSE(b->updating());

  b->setUpdating(true);
  frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.update", "b.update", "c.update", "a.lateUpdate",
                                                 "b.lateUpdate", "c.lateUpdate"}));

  // Off and on again between two frames: nothing missed.
  b->setUpdating(false);
  b->setUpdating(true);
  frames(1);
  // Three probes with two hooks each make six entries; a B listed twice would make more.
  EXPECT_EQ(takeLog().size(), 6u);

  // Switched on while disabled: enabling is still what brings the update back.
  b->setUpdating(false);
  frames(1);
  b->setEnabled(false);
  b->setUpdating(true);
  takeLog();
  frames(1);
  // Enabled and updating are separate switches, and update needs both. Being disabled takes away
  // the late update as well.
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"a.update", "c.update", "a.lateUpdate", "c.lateUpdate"}));
  b->setEnabled(true);
  frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"b.onEnable", "a.update", "b.update", "c.update", "a.lateUpdate",
                                                 "b.lateUpdate", "c.lateUpdate"}));
}

// A behaviour that goes idle by itself is woken by another part of the frame and runs
// that same frame's update.
TEST_F(LifecycleTest, IdleBehaviourWokenBeforeTheUpdatesRunsThatFrame) {
  auto* flasher = Scene::create("Block")->addComponent<Flasher>();
  // The first update finds no work and switches itself off without logging.
  frames(3);
  EXPECT_TRUE(takeLog().empty());
  EXPECT_FALSE(flasher->updating());

  flasher->poke();
  frames(4);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"flash", "flash"}));
  EXPECT_FALSE(flasher->updating()) << "idle again once the work ran out";

  flasher->poke();
  frames(1);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"flash"}));
}

// Having no update of its own does not cost a behaviour its late update, nor the other way.
TEST_F(LifecycleTest, EachHookRunsForTheBehavioursThatHaveIt) {
  SceneObject* o = Scene::create("Mixed");
  // The late one is added first on purpose: the log then shows that the updates go before the late
  // updates whatever the order of attaching.
  o->addComponent<LateOnly>();
  o->addComponent<UpdateOnly>();
  frames(3);
  EXPECT_EQ(takeLog(), (std::vector<std::string>{"u.update", "l.lateUpdate", "u.update", "l.lateUpdate", "u.update",
                                                 "l.lateUpdate"}));
}

TEST_F(LifecycleTest, NamedMethodsReachEveryBehaviourThatRegisteredThem) {
  SceneObject* o = Scene::create("Receiver");
  auto* first = o->addComponent<Probe>();
  auto* second = o->addComponent<Probe>();
  o->addComponent<Scheduled>();  // registered other names only

  invokeMethod(o, "cmd_Ping");
  EXPECT_EQ(first->calls, 1);
  EXPECT_EQ(second->calls, 1);
  invokeMethod(o, "cmd_Text", "hello");
  EXPECT_EQ(first->lastText, "hello");
  EXPECT_EQ(second->lastText, "hello");

  invokeMethod(o, "");
  invokeMethod(nullptr, "cmd_Ping");
  invokeMethod(o, "cmd_Missing");
  EXPECT_EQ(first->calls, 1) << "an empty name, no receiver or an unknown name call nothing";
}

TEST_F(LifecycleTest, DelayedCallsFollowScaledTimeAndCanBeCancelled) {
  Probe* p = probeOn("A", "a");
  p->invoke("cmd_Ping", 0.5f);
  p->invoke("cmd_Text", 0.2f);
  p->cancelInvoke("cmd_Text");
  EXPECT_TRUE(p->isInvoking("cmd_Ping"));
  EXPECT_FALSE(p->isInvoking("cmd_Text"));

  Time::setTimeScale(0.0f);
  // Sixty frames are about a second of real time, twice the delay, yet none of it counts while the
  // scale is zero.
  frames(60);
  EXPECT_EQ(p->calls, 0) << "a stopped clock holds delayed calls";
  Time::setTimeScale(1.0f);
  // A frame is about 1/60 s, so 29 frames fall just short of the 0.5 s delay and 31 pass it, which
  // leaves room for rounding.
  frames(29);
  EXPECT_EQ(p->calls, 0);
  frames(2);
  EXPECT_EQ(p->calls, 1);
  // The cancelled call's 0.2 s have also passed by now, and it left no text.
  EXPECT_TRUE(p->lastText.empty());
  EXPECT_FALSE(p->isInvoking("cmd_Ping"));
}

TEST_F(LifecycleTest, DelayedCallOfADestroyedObjectNeverRuns) {
  Probe* p = probeOn("A", "a");
  p->invoke("cmd_Ping", 0.1f);
  Scene::destroy(p->gameObject());
  takeLog();
  frames(30);
  // The log is searched rather than expected empty, because the object's leaving hooks are logged
  // in these frames too.
  for (const auto& entry : takeLog()) {
    EXPECT_NE(entry, "a.ping");
  }
}

namespace {
// Goes through a scaled wait, a real-time wait and a condition in turn; the length of steps tells
// how far it got.
class Waiter : public BehaviourOf<Waiter> {
 public:
  static constexpr const char* kTypeName = "Waiter";
  bool open = false;
  std::vector<std::string> steps;
  Routine run() {
    steps.push_back("begin");
    co_await Wait::seconds(0.5f);
    steps.push_back("half second");
    co_await Wait::realSeconds(0.25f);
    steps.push_back("quarter real second");
    // The condition reads the member through this, so the waiter must outlive its routine.
    co_await Wait::until([this] { return open; });
    steps.push_back("opened");
  }
};
}  // namespace

TEST_F(LifecycleTest, RoutinesWaitForTimeAndConditions) {
  SceneObject* o = Scene::create("W");
  auto* w = o->addComponent<Waiter>();
  w->startRoutine(w->run());
  // The first step is there before any frame has run.
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
  frames(29);
  EXPECT_EQ(w->steps.size(), 1u);
  frames(2);
  ASSERT_EQ(w->steps.size(), 2u);
  Time::setTimeScale(0.0f);
  // Sixteen frames are about 0.27 s, just over the 0.25 s real wait, with the scaled clock
  // stopped.
  frames(16);
  ASSERT_EQ(w->steps.size(), 3u) << "real-time waits ignore the time scale";
  // With open still false, more frames do not move the routine on.
  frames(10);
  EXPECT_EQ(w->steps.size(), 3u);
  w->open = true;
  frames(1);
  EXPECT_EQ(w->steps.back(), "opened");
}

TEST_F(LifecycleTest, RoutinesEndWhenTheirObjectIsSwitchedOff) {
  SceneObject* o = Scene::create("W");
  auto* w = o->addComponent<Waiter>();
  w->startRoutine(w->run());
  // Off and on again with no frame between is enough: the routine is ended, not paused, so two
  // seconds later it is still at its first step.
  o->setActive(false);
  o->setActive(true);
  frames(120);
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin"});
}

TEST_F(LifecycleTest, DelayedDestroyWaitsItsTime) {
  probeOn("A", "a");
  Scene::destroy(Scene::find("A"), 1.0f);
  EXPECT_FALSE(Scene::find("A")->isDestroyed()) << "a later destruction leaves it in play";
  // 59 frames stay just under the one second, and the next two pass it.
  frames(59);
  EXPECT_NE(Scene::find("A"), nullptr);
  frames(2);
  EXPECT_EQ(Scene::find("A"), nullptr);
}

// An object switched off to be used again stays on, leaving, until the frame ends, and
// goes off there in its turn among the destroyed ones.
TEST_F(LifecycleTest, SwitchedOffAtTheFrameEndInTheDestroyedOnesTurn) {
  probeOn("A", "a");
  probeOn("B", "b");
  probeOn("C", "c");
  frames(1);
  takeLog();
  SceneObject* b = Scene::find("B");
  Scene::destroy(Scene::find("A"));
  Scene::switchOff(b);
  Scene::destroy(Scene::find("C"));
  EXPECT_TRUE(b->activeSelf());
  EXPECT_TRUE(b->isLeaving());
  EXPECT_FALSE(b->isDestroyed());
  frames(1);
  std::vector<std::string> leaving;
  // Keeps only the leaving hooks, whatever else the frame logged.
  for (const std::string& e : takeLog()) {
    if (e.ends_with("onDisable") || e.ends_with("onDestroy")) {
      leaving.push_back(e);
    }
  }
  // B goes off between A and C, in the order of the three calls, and gets no onDestroy because it
  // lives on.
  EXPECT_EQ(leaving, (std::vector<std::string>{"a.onDisable", "a.onDestroy", "b.onDisable", "c.onDisable",
                                                "c.onDestroy"}));
  EXPECT_EQ(Scene::find("B"), b);
  EXPECT_FALSE(b->activeSelf());
  EXPECT_FALSE(b->isLeaving());
  b->setActive(true);
  // Coming back is an enable only; awake does not run a second time.
  EXPECT_EQ(takeLog(), std::vector<std::string>{"b.onEnable"});
}

TEST_F(LifecycleTest, HandlesReadAsNoneOnceTheObjectIsGone) {
  SceneObject* o = Scene::create("A");
  ObjectHandle h = o->handle();
  EXPECT_EQ(h.get(), o);
  Scene::destroy(o);
  frames(1);
  EXPECT_EQ(h.get(), nullptr);
}

TEST_F(LifecycleTest, ClockCountsScaledAndUnscaledTime) {
  Time::setTimeScale(2.0f);
  // Each frame adds 0.1 s of real time and 0.2 s of scaled time, so thirty make 3 s and 6 s.
  frames(30, 0.1f);
  EXPECT_FLOAT_EQ(Time::deltaTime(), 0.2f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 0.1f);
  EXPECT_NEAR(Time::time(), 6.0f, 1e-3f);
  EXPECT_NEAR(Time::unscaledTime(), 3.0f, 1e-3f);
  EXPECT_EQ(Time::frameCount(), 30);
}
