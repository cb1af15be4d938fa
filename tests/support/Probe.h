/*
 * Records engine hooks and registered commands as text lines in one log shared by all instances,
 * so a test can check what ran and in which order. Each line starts with the instance's tag, which
 * tells several probes apart. The log is a function static that outlives any scene, so a test has
 * to clear it before it counts entries.
 */
#pragma once
#include <string>
#include <vector>

#include "platform/Scene.h"

// A behaviour that writes down every hook the engine calls on it.
class Probe : public BehaviourOf<Probe> {
 public:
  static constexpr const char* kTypeName = "Probe";
  static std::vector<std::string>& log() {
    static std::vector<std::string> entries;
    return entries;
  }

  std::string tag = "probe";
  int number = 7;
  float speed = 1.5f;
  std::string text;
  SceneObject* target = nullptr;
  std::vector<SceneObject*> targets;
  int calls = 0;
  std::string lastText;

  void fields(FieldVisitor& v) override {
    v.field("tag", tag);
    v.field("number", number);
    v.field("speed", speed);
    v.field("text", text);
    v.ref("target", target);
    v.refs("targets", targets);
  }
  void registerMethods() override {
    registerMethod("cmd_Ping", [this] {
      ++calls;
      log().push_back(tag + ".ping");
    });
    registerMethod("cmd_Text", [this](const std::string& t) {
      lastText = t;
      log().push_back(tag + ".text:" + t);
    });
  }
  void awake() override { log().push_back(tag + ".awake"); }
  void onEnable() override { log().push_back(tag + ".onEnable"); }
  void start() override { log().push_back(tag + ".start"); }
  void update() override { log().push_back(tag + ".update"); }
  void lateUpdate() override { log().push_back(tag + ".lateUpdate"); }
  void onDisable() override { log().push_back(tag + ".onDisable"); }
  void onDestroy() override { log().push_back(tag + ".onDestroy"); }
};

// Being inline, this is one variable however many test sources include the header, so add() runs
// once, during static initialisation.
inline const bool kProbeRegistered = BehaviourRegistry::add(
    Probe::kTypeName, []() -> std::unique_ptr<Behaviour> { return std::make_unique<Probe>(); });
