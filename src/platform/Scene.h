#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/Routine.h"

class SceneObject;
class Behaviour;

// Describes a behaviour's fields once; the same description reads them from scene
// and template files and re-points references when an object tree is copied.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;
  virtual void field(const char* name, int& value) = 0;
  virtual void field(const char* name, std::int64_t& value) = 0;
  virtual void field(const char* name, float& value) = 0;
  virtual void field(const char* name, double& value) = 0;
  virtual void field(const char* name, bool& value) = 0;
  virtual void field(const char* name, std::string& value) = 0;
  virtual void field(const char* name, glm::vec2& value) = 0;
  virtual void field(const char* name, glm::vec3& value) = 0;
  virtual void field(const char* name, glm::vec4& value) = 0;
  virtual void field(const char* name, glm::quat& value) = 0;
  virtual void field(const char* name, std::vector<int>& value) = 0;
  virtual void field(const char* name, std::vector<float>& value) = 0;
  virtual void field(const char* name, std::vector<std::string>& value) = 0;
  // A reference: a scene object by path ("UI Root/UI_Ingame/btnClear"; inside a
  // template, relative to the template's root) or a template by resource path
  // ({"template": "Weapons/Knife"}).
  virtual void ref(const char* name, SceneObject*& value) = 0;
  virtual void refs(const char* name, std::vector<SceneObject*>& value) = 0;

  template <typename E>
    requires std::is_enum_v<E>
  void field(const char* name, E& value) {
    int raw = static_cast<int>(value);
    field(name, raw);
    value = static_cast<E>(raw);
  }
};

// Hooks of a component of a scene object, called in the engine's frame order.
class Behaviour {
 public:
  virtual ~Behaviour();

  SceneObject* gameObject() const { return mp_Owner; }
  bool enabled() const { return mbln_Enabled; }
  void setEnabled(bool value);
  bool isActiveAndEnabled() const;
  // A behaviour with nothing to do for a while switches its update off, so the frame
  // passes it by, and on again when it has work; the change counts from the next frame.
  void setUpdating(bool value);
  bool updating() const { return mbln_Updating; }

  virtual void awake() {}
  virtual void onEnable() {}
  virtual void start() {}
  // Behaviours that leave these two alone are passed by from their first frame on.
  virtual void update();
  virtual void lateUpdate();
  virtual void onDisable() {}
  virtual void onDestroy() {}
  virtual void onTriggerEnter(SceneObject* other) {}
  virtual void onTriggerStay(SceneObject* other) {}

  // Registers the methods callable by name; run once when the behaviour goes live.
  virtual void registerMethods() {}
  virtual void fields(FieldVisitor& visitor) {}
  virtual std::unique_ptr<Behaviour> clone() const = 0;
  virtual const char* typeName() const = 0;

  // Methods that may be called by name (named-method callbacks, delayed calls).
  void registerMethod(const std::string& name, std::function<void()> method);
  void registerMethod(const std::string& name, std::function<void(const std::string&)> method);
  // A member function of the behaviour's own class; STOVANEL_METHOD gives it its name.
  template <typename C>
  void registerMethod(const std::string& name, void (C::*method)()) {
    C* self = static_cast<C*>(this);
    registerMethod(name, std::function<void()>([self, method] { (self->*method)(); }));
  }
  template <typename C>
  void registerMethod(const std::string& name, void (C::*method)(const std::string&)) {
    C* self = static_cast<C*>(this);
    registerMethod(name, std::function<void(const std::string&)>(
                             [self, method](const std::string& text) { (self->*method)(text); }));
  }
  // True when a method of that name is registered; calls it with the text if given.
  bool callMethod(const std::string& name, const std::optional<std::string>& text);

  // Calls this behaviour's named method after `seconds` of scaled game time.
  void invoke(const std::string& method, float seconds);
  void cancelInvoke(const std::string& method);
  void cancelInvoke();
  bool isInvoking(const std::string& method) const;

  // Step-wise routines, resumed once per frame; they end with the behaviour.
  void startRoutine(Routine routine);
  void stopAllRoutines();

 protected:
  Behaviour() = default;
  Behaviour(const Behaviour& other);
  Behaviour& operator=(const Behaviour&) = delete;

 private:
  friend class SceneObject;
  friend class Engine;
  friend struct BehaviourAccess;
  struct NamedMethod {
    std::string name;
    std::function<void()> plain;
    std::function<void(const std::string&)> withText;
  };
  SceneObject* mp_Owner = nullptr;
  bool mbln_Enabled = true;
  bool mbln_Awoken = false;
  bool mbln_Started = false;
  bool mbln_EnabledCalled = false;
  bool mbln_Destroyed = false;
  bool mbln_Registered = false;
  bool mbln_Updating = true;
  // Cleared when the empty hook of this class ran: there is nothing to call.
  bool mbln_HasUpdate = true;
  bool mbln_HasLateUpdate = true;
  // On the engine's list for that hook, or waiting to join it.
  bool mbln_OnUpdates = false;
  bool mbln_OnLateUpdates = false;
  bool mbln_WaitingStart = false;
  long mn_Sequence = 0;  // creation order among the live behaviours
  std::vector<NamedMethod> mlst_Methods;
};

// Gives a behaviour type its copy and its type name; every behaviour derives from it.
template <typename T>
class BehaviourOf : public Behaviour {
 public:
  std::unique_ptr<Behaviour> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const char* typeName() const override { return T::kTypeName; }
};

// The behaviour as a T, or none. Whether a class of behaviour is a T is asked of
// dynamic_cast once and remembered: a failed dynamic_cast compares type names, and
// component lookups fail far more often than they succeed.
template <typename T>
T* behaviourAs(Behaviour* b) {
  if constexpr (!std::is_base_of_v<Behaviour, T>) {
    return dynamic_cast<T*>(b);
  } else {
    // Each game thread remembers its own answers, one slot per class by the address of
    // its type_info: room for every class a scene's objects carry, so a walk over many
    // kinds of objects does not keep pushing answers out.
    struct Seen {
      const std::type_info* type = nullptr;
      bool is = false;
    };
    thread_local std::array<Seen, 128> seen{};
    const std::type_info* type = &typeid(*b);
    const auto bits = reinterpret_cast<std::uintptr_t>(type);
    Seen& slot = seen[((bits >> 3) ^ (bits >> 10)) % seen.size()];
    if (slot.type == type) {
      return slot.is ? static_cast<T*>(b) : nullptr;
    }
    T* typed = dynamic_cast<T*>(b);
    slot = Seen{type, typed != nullptr};
    return typed;
  }
}

// A weak handle to a scene object: reads as none once the object is destroyed.
class ObjectHandle {
 public:
  ObjectHandle() = default;
  explicit ObjectHandle(SceneObject* object);
  SceneObject* get() const { return mp_Alive ? *mp_Alive : nullptr; }
  explicit operator bool() const { return get() != nullptr; }

 private:
  // The object's own cell, emptied when it goes; shared, so reading it takes no lock.
  std::shared_ptr<SceneObject*> mp_Alive;
};

// A node of the scene tree: name, active flag, render layer, transform, behaviours.
class SceneObject {
 public:
  explicit SceneObject(std::string name = "GameObject");
  ~SceneObject();
  SceneObject(const SceneObject&) = delete;
  SceneObject& operator=(const SceneObject&) = delete;

  const std::string& name() const { return mstr_Name; }
  void setName(std::string value) { mstr_Name = std::move(value); }

  bool activeSelf() const { return mbln_ActiveSelf; }
  bool activeInHierarchy() const { return mbln_ActiveInHierarchy; }
  void setActive(bool value);

  int layer() const { return mn_Layer; }
  void setLayer(int value) {
    mn_Layer = value;
    changed();
  }

  // Tree.
  SceneObject* parent() const { return mp_Parent; }
  int childCount() const { return static_cast<int>(mlst_Children.size()); }
  SceneObject* child(int index) const;
  int siblingIndex() const;
  void setSiblingIndex(int index);
  // Moves this object under `newParent` (none: to the scene's roots).
  void setParent(SceneObject* newParent, bool worldPositionStays = true);
  // Finds a descendant by "a/b/c" relative to this object.
  SceneObject* find(std::string_view relativePath) const;
  // "Root/child/grandchild" from the scene's roots.
  std::string path() const;
  bool isChildOf(const SceneObject* ancestor) const;

  // Transform: local values, world values derived from the parents.
  glm::vec3 localPosition() const { return mvec_LocalPosition; }
  void setLocalPosition(const glm::vec3& value) {
    mvec_LocalPosition = value;
    moved();
    changed();
  }
  glm::quat localRotation() const { return mq_LocalRotation; }
  void setLocalRotation(const glm::quat& value) {
    mq_LocalRotation = value;
    moved();
    changed();
  }
  glm::vec3 localScale() const { return mvec_LocalScale; }
  void setLocalScale(const glm::vec3& value) {
    mvec_LocalScale = value;
    moved();
    changed();
  }
  glm::vec3 position() const;
  void setPosition(const glm::vec3& world);
  glm::quat rotation() const;
  void setRotation(const glm::quat& world);
  // Euler angles in degrees, applied z, then x, then y; read back in [0, 360).
  glm::vec3 eulerAngles() const;
  void setEulerAngles(const glm::vec3& degrees);
  glm::vec3 localEulerAngles() const;
  void setLocalEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;
  glm::mat4 localMatrix() const;
  glm::mat4 localToWorldMatrix() const;
  // The inverse of localToWorldMatrix.
  const glm::mat4& worldToLocalMatrix() const;
  glm::vec3 transformPoint(const glm::vec3& local) const;
  glm::vec3 inverseTransformPoint(const glm::vec3& world) const;
  glm::vec3 transformDirection(const glm::vec3& local) const;
  glm::vec3 forward() const;
  glm::vec3 up() const;
  glm::vec3 right() const;

  // Behaviours.
  template <typename T, typename... Args>
  T* addComponent(Args&&... args) {
    return static_cast<T*>(attach(std::make_unique<T>(std::forward<Args>(args)...)));
  }
  Behaviour* attach(std::unique_ptr<Behaviour> behaviour);
  template <typename T>
  T* getComponent() const {
    for (const auto& b : mlst_Behaviours) {
      if (auto* typed = behaviourAs<T>(b.get()); typed != nullptr && !b->mbln_Destroyed) {
        return typed;
      }
    }
    return nullptr;
  }
  template <typename T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !mbln_ActiveInHierarchy) {
      return nullptr;
    }
    if (T* own = getComponent<T>()) {
      return own;
    }
    for (const auto& c : mlst_Children) {
      if (T* found = c->getComponentInChildren<T>(includeInactive)) {
        return found;
      }
    }
    return nullptr;
  }
  template <typename T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !mbln_ActiveInHierarchy) {
      return;
    }
    for (const auto& b : mlst_Behaviours) {
      if (auto* typed = behaviourAs<T>(b.get()); typed != nullptr && !b->mbln_Destroyed) {
        out.push_back(typed);
      }
    }
    for (const auto& c : mlst_Children) {
      c->getComponentsInChildren<T>(out, includeInactive);
    }
  }
  const std::vector<std::unique_ptr<Behaviour>>& behaviours() const { return mlst_Behaviours; }

  // Calls the named method on every behaviour of this object that registered it.
  void sendMessage(const std::string& method);
  void sendMessage(const std::string& method, const std::string& text);

  ObjectHandle handle() const { return ObjectHandle(const_cast<SceneObject*>(this)); }
  bool isDestroyed() const { return mbln_Destroyed; }
  // Destroyed, or to be switched off at the end of this frame.
  bool isLeaving() const { return mbln_Destroyed || mbln_SwitchingOff; }
  // A template (stored object) rather than a live object of the scene.
  bool isTemplate() const { return mbln_Template; }

 private:
  friend class Engine;
  friend class ObjectHandle;
  friend struct BehaviourAccess;
  void refreshActiveInHierarchy(bool parentActive);
  void markTemplate();
  void deliver(const std::string& method, const std::optional<std::string>& text);
  // Its place, layer or parent changed: the engine hears of it once until it next asks.
  void changed() {
    if (!mbln_ChangeNoted) {
      noteChange();
    }
  }
  void noteChange();
  // Its local pose or parent changed: the world values it and its children keep are
  // worked out again when next asked. A child keeps some only while its parent does,
  // so the walk stops at the first object that keeps none, and passes children by when
  // none of them worked any out since the last walk (a shell's thousands of blocks).
  void moved() {
    if (mn_WorldKept != 0) {
      forgetWorld();
    }
  }
  void forgetWorld();
  void keepWorld(std::uint8_t kept) const;
  // The world pose set without telling anyone.
  void placeAt(const glm::vec3& world);
  void turnTo(const glm::quat& world);

  std::string mstr_Name;
  bool mbln_ActiveSelf = true;
  bool mbln_ActiveInHierarchy = true;
  bool mbln_Destroyed = false;
  bool mbln_SwitchingOff = false;
  bool mbln_Template = false;
  bool mbln_Persistent = false;
  bool mbln_ChangeNoted = false;
  int mn_Layer = 0;
  SceneObject* mp_Parent = nullptr;
  std::vector<std::unique_ptr<SceneObject>> mlst_Children;
  std::vector<std::unique_ptr<Behaviour>> mlst_Behaviours;
  glm::vec3 mvec_LocalPosition{0.0f};
  glm::quat mq_LocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 mvec_LocalScale{1.0f};
  // The world values last worked out from the local ones, and which of them still hold
  // (kWorld* bits): the world matrix and its inverse, the rotation and the scale.
  mutable glm::mat4 m_WorldMatrix{1.0f};
  mutable glm::mat4 m_WorldInverse{1.0f};
  mutable glm::quat mq_WorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
  mutable glm::vec3 mvec_WorldScale{1.0f};
  mutable std::uint8_t mn_WorldKept = 0;
  mutable bool mbln_ChildrenKeep = false;  // a child worked out world values from ours
  std::shared_ptr<SceneObject*> mp_Alive;
};

// Calls `method` on every behaviour of `receiver` that registered it; an empty name or
// no receiver calls nothing.
void invokeMethod(SceneObject* receiver, const std::string& method);
void invokeMethod(SceneObject* receiver, const std::string& method, const std::string& text);

// Scene-wide operations of the running engine.
namespace Scene {
// Finds an object of the running scene by "Root/child/..." path; none if absent.
SceneObject* find(std::string_view path);
// The root objects of the running scene, including those that survive scene changes.
std::vector<SceneObject*> roots();
// Creates a live copy of `original` (a template or a scene object) with all its
// children and behaviours, under `parent` (none: a new root).
SceneObject* instantiate(const SceneObject* original, SceneObject* parent = nullptr);
SceneObject* instantiate(const SceneObject* original, const glm::vec3& position,
                         const glm::quat& rotation, SceneObject* parent = nullptr);
// Creates an empty live object.
SceneObject* create(const std::string& name, SceneObject* parent = nullptr);
// Destroys the object and its children at the end of this frame (or after `delay`).
void destroy(SceneObject* object, float delay = 0.0f);
void destroy(Behaviour* behaviour);
// Switches the object off at the end of this frame, in the place a destroyed object would
// go then, so that the frame sees it leave as it sees a destroyed one; until then it is
// leaving. For objects kept to be used again.
void switchOff(SceneObject* object);
// Keeps a root object alive across scene changes.
void dontDestroyOnLoad(SceneObject* object);
// Loads the named scene between frames, replacing the running one.
void loadScene(const std::string& name);
std::string activeSceneName();
}  // namespace Scene

// Stored assets by resource path ("Worlds/World_0", "Datas/Weapon").
namespace Resources {
// A template loaded from Resources/<path>.json; none if there is no such file.
const SceneObject* load(const std::string& path);
// The raw bytes of Resources/<path> (with or without an extension); none if absent.
// Paths under "Cache/" are files of the cache folder instead.
std::optional<std::vector<unsigned char>> loadBytes(const std::string& path);
// Where the game keeps what it fetched to show (the recommended games' icons), in the
// player's data folder; none (empty) until the host sets it, and nothing is cached.
void setCacheFolder(const std::filesystem::path& folder);
const std::filesystem::path& cacheFolder();
}  // namespace Resources

// Render and physics layers by name; a new name takes the next free number.
namespace Layers {
int nameToLayer(const std::string& name);
std::string layerToName(int layer);
}  // namespace Layers

// Behaviour types by name, so scene files can name them.
namespace BehaviourRegistry {
using Factory = std::unique_ptr<Behaviour> (*)();
bool add(const char* typeName, Factory factory);
std::unique_ptr<Behaviour> create(const std::string& typeName);
}  // namespace BehaviourRegistry

// In a behaviour's registerMethods: registers Class::method under its own name, so the
// name and the function cannot drift apart. Private members are fine.
#define STOVANEL_METHOD(Class, method) registerMethod(#method, &Class::method)

// The name of Class::method for a timer or a popup's answer: a name that is no member
// does not compile.
#define STOVANEL_METHOD_NAME(Class, method) (static_cast<void>(&Class::method), #method)

// A registered method of C both ways: its name for a timer and its function for a direct
// call, made together by STOVANEL_METHOD_REF.
template <typename C>
struct MethodRef {
  const char* name;
  void (C::*method)();
};
#define STOVANEL_METHOD_REF(Class, method) (MethodRef<Class>{#method, &Class::method})

#define STOVANEL_REGISTER_BEHAVIOUR(Type)                                              \
  namespace {                                                                         \
  [[maybe_unused]] const bool registered_##Type = BehaviourRegistry::add(             \
      Type::kTypeName, []() -> std::unique_ptr<Behaviour> { return std::make_unique<Type>(); }); \
  }
