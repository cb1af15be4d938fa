#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <spdlog/sinks/ringbuffer_sink.h>
#include <spdlog/spdlog.h>

#include "support/EngineFixture.h"
#include "support/Probe.h"

namespace {
// Catches what the engine logs while a test runs.
class UnansweredCallsTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    sink = std::make_shared<spdlog::sinks::ringbuffer_sink_mt>(256);
    spdlog::default_logger()->sinks().push_back(sink);
    receiver = Scene::create("Receiver");
    probe = receiver->addComponent<Probe>();
  }
  void TearDown() override {
    auto& sinks = spdlog::default_logger()->sinks();
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink), sinks.end());
    EngineTest::TearDown();
  }
  // Warnings logged so far whose text holds `name` (every warning for "").
  long warningsNaming(const std::string& name) {
    const auto lines = sink->last_formatted();
    return std::count_if(lines.begin(), lines.end(), [&](const std::string& line) {
      return line.find("[warning]") != std::string::npos && line.find(name) != std::string::npos;
    });
  }

  std::shared_ptr<spdlog::sinks::ringbuffer_sink_mt> sink;
  SceneObject* receiver = nullptr;
  Probe* probe = nullptr;
};
}  // namespace

// A name that no behaviour of the receiver registered is noted, whichever way it was
// called, and logged once however often it is sent.
TEST_F(UnansweredCallsTest, CallsNobodyAnswersAreListedAndWarnedOnce) {
  struct Case {
    const char* name;
    std::function<void(SceneObject*, Probe*)> call;
  };
  const std::vector<Case> cases = {
      {"cmd_Invoked", [](SceneObject* o, Probe*) { invokeMethod(o, "cmd_Invoked"); }},
      {"cmd_InvokedWithText", [](SceneObject* o, Probe*) { invokeMethod(o, "cmd_InvokedWithText", "text"); }},
      {"cmd_Sent", [](SceneObject* o, Probe*) { o->sendMessage("cmd_Sent"); }},
      {"cmd_SentWithText", [](SceneObject* o, Probe*) { o->sendMessage("cmd_SentWithText", "text"); }},
      {"cmd_Delayed", [](SceneObject*, Probe* p) { p->invoke("cmd_Delayed", 0.1f); }},
  };
  std::vector<std::string> expected;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.call(receiver, probe);
    c.call(receiver, probe);
    frames(10);
    expected.push_back(c.name);
    EXPECT_EQ(engine->unansweredCalls(), expected);
    EXPECT_EQ(warningsNaming(c.name), 1);
  }
  EXPECT_EQ(probe->calls, 0);
}

// Calls that reach their method, and calls meant to go nowhere, are not faults.
TEST_F(UnansweredCallsTest, AnsweredAndPurposelyEmptyCallsAreNotListed) {
  SceneObject* bare = Scene::create("NoBehaviours");
  invokeMethod(receiver, "cmd_Ping");
  invokeMethod(receiver, "cmd_Text", "hello");
  probe->invoke("cmd_Ping", 0.1f);
  invokeMethod(receiver, "");
  bare->sendMessage("");
  invokeMethod(nullptr, "cmd_Ping");
  invokeMethod(nullptr, "cmd_Missing", "text");
  // A cancelled delayed call, and one whose object went before it was due.
  probe->invoke("cmd_Cancelled", 0.1f);
  probe->cancelInvoke("cmd_Cancelled");
  SceneObject* leaving = Scene::create("Leaving");
  leaving->addComponent<Probe>()->invoke("cmd_Orphaned", 0.2f);
  Scene::destroy(leaving);
  invokeMethod(leaving, "cmd_WhileLeaving");
  frames(30);
  EXPECT_EQ(probe->calls, 2);
  EXPECT_THAT(engine->unansweredCalls(), testing::IsEmpty());
  EXPECT_EQ(warningsNaming(""), 0);
}

// The list belongs to one engine: the next one starts clean and warns again.
TEST_F(UnansweredCallsTest, EachEngineKeepsItsOwnList) {
  invokeMethod(receiver, "cmd_Missing");
  ASSERT_EQ(engine->unansweredCalls().size(), 1u);
  engine.reset();
  engine = std::make_unique<Engine>(EngineOptions{{assets.dir(), STOVANEL_ASSET_DIR, STOVANEL_BUILD_ASSET_DIR}, 1u});
  EXPECT_TRUE(engine->unansweredCalls().empty());
  invokeMethod(Scene::create("Receiver"), "cmd_Missing");
  EXPECT_EQ(engine->unansweredCalls(), std::vector<std::string>{"cmd_Missing"});
  EXPECT_EQ(warningsNaming("cmd_Missing"), 2);
}
