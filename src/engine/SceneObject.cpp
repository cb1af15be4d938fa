/*
 * Implements the object tree: ownership of children and behaviours, activity, placement and calls
 * by method name. Only local position, rotation and scale are stored as truth; world values are
 * calculated when asked for, kept, and forgotten down the tree when something above them moves. An
 * object's activity combines its own switch with its parent's, and the engine is told when the
 * result changes. Objects without a parent are owned by the engine's root list, so code that
 * reorders or rehangs them picks between that list and the parent's children.
 */
#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/matrix_decompose.hpp>

#include "engine/EngineImpl.h"
#include "engine/EulerAngles.h"
#include "platform/Scene.h"

namespace {
// Which world values an object still keeps.
constexpr std::uint8_t kWorldMatrix = 1;
// Each constant is one bit of mn_WorldKept, so values are kept independently: 1 + 4 = 5 means
// matrix and rotation are current while inverse and scale are not.
constexpr std::uint8_t kWorldInverse = 2;
constexpr std::uint8_t kWorldRotation = 4;
constexpr std::uint8_t kWorldScale = 8;
}  // namespace

// The handle shares the object's mp_Alive cell, which the destructor sets to null; that is how it
// learns that the object has gone.
ObjectHandle::ObjectHandle(SceneObject* object) {
  if (object != nullptr) {
    mp_Alive = object->mp_Alive;
  }
}

SceneObject::SceneObject(std::string name)
    : mstr_Name(std::move(name)), mp_Alive(std::make_shared<SceneObject*>(this)) {}

SceneObject::~SceneObject() {
  *mp_Alive = nullptr;
  // Children go before their parent's behaviours, as they were made after them.
  mlst_Children.clear();
  mlst_Behaviours.clear();
}

void SceneObject::setActive(bool value) {
  if (mbln_ActiveSelf == value) {
    return;
  }
  mbln_ActiveSelf = value;
  // A switch under an inactive parent changes mbln_ActiveSelf but not the result, so the engine
  // hears nothing. When it does hear, the whole subtree already has its new activity.
  const bool parentActive = mp_Parent == nullptr || mp_Parent->mbln_ActiveInHierarchy;
  const bool was = mbln_ActiveInHierarchy;
  refreshActiveInHierarchy(parentActive);
  if (!mbln_Template && was != mbln_ActiveInHierarchy) {
    EngineLifecycle::activationChanged(this, mbln_ActiveInHierarchy);
  }
}

// Each object keeps its own switch while a parent is off, so turning the parent on again brings
// back only those that were on.
void SceneObject::refreshActiveInHierarchy(bool parentActive) {
  mbln_ActiveInHierarchy = parentActive && mbln_ActiveSelf;
  for (auto& c : mlst_Children) {
    c->refreshActiveInHierarchy(mbln_ActiveInHierarchy);
  }
}

void SceneObject::markTemplate() {
  mbln_Template = true;
  for (auto& c : mlst_Children) {
    c->markTemplate();
  }
}

SceneObject* SceneObject::child(int index) const {
  if (index < 0 || index >= childCount()) {
    return nullptr;
  }
  return mlst_Children[static_cast<size_t>(index)].get();
}

int SceneObject::siblingIndex() const {
  const auto& list = mp_Parent != nullptr ? mp_Parent->mlst_Children : EngineLifecycle::impl().roots;
  for (size_t i = 0; i < list.size(); ++i) {
    if (list[i].get() == this) {
      return static_cast<int>(i);
    }
  }
  // Reached when the list does not hold the object, as with a loaded template, which lives in the
  // template table.
  return -1;
}

void SceneObject::setSiblingIndex(int index) {
  auto& list = mp_Parent != nullptr ? mp_Parent->mlst_Children : EngineLifecycle::impl().roots;
  auto it = std::find_if(list.begin(), list.end(), [this](const auto& p) { return p.get() == this; });
  if (it == list.end()) {
    return;
  }
  std::unique_ptr<SceneObject> self = std::move(*it);
  list.erase(it);
  // The limit is taken after the removal, so the index is the final place. In [A, B, C], moving A
  // to 1 gives [B, A, C]; an index of 9 becomes 2, the end.
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, std::move(self));
}

void SceneObject::setParent(SceneObject* newParent, bool worldPositionStays) {
  // Hanging an object under itself or its own descendant would make a loop cut off from the roots,
  // so such calls do nothing.
  if (newParent == mp_Parent || newParent == this || (newParent && newParent->isChildOf(this))) {
    return;
  }
  // Measured before the parent changes, as afterwards the same local values would mean another
  // place.
  const glm::mat4 world = localToWorldMatrix();
  auto& roots = EngineLifecycle::impl().roots;
  auto& from = mp_Parent != nullptr ? mp_Parent->mlst_Children : roots;
  auto it = std::find_if(from.begin(), from.end(), [this](const auto& p) { return p.get() == this; });
  if (it == from.end()) {
    return;
  }
  std::unique_ptr<SceneObject> self = std::move(*it);
  from.erase(it);
  mp_Parent = newParent;
  // World values kept under the old parent are wrong under the new one, for this object and those
  // below it.
  moved();
  changed();
  (newParent != nullptr ? newParent->mlst_Children : roots).push_back(std::move(self));
  if (newParent != nullptr && newParent->mbln_Template) {
    markTemplate();
  }
  if (worldPositionStays) {
    const glm::mat4 parentWorld = newParent != nullptr ? newParent->localToWorldMatrix() : glm::mat4(1.0f);
    // With the new parent at x = 10 and the object at x = 12, the local x becomes 2. Skew is
    // dropped, so a rotated object under an unevenly scaled parent may not keep its exact shape.
    const glm::mat4 local = glm::inverse(parentWorld) * world;
    glm::vec3 skew;
    glm::vec4 perspective;
    glm::decompose(local, mvec_LocalScale, mq_LocalRotation, mvec_LocalPosition, skew, perspective);
    moved();
  }
  const bool was = mbln_ActiveInHierarchy;
  refreshActiveInHierarchy(newParent == nullptr || newParent->mbln_ActiveInHierarchy);
  if (!mbln_Template && was != mbln_ActiveInHierarchy) {
    EngineLifecycle::activationChanged(this, mbln_ActiveInHierarchy);
  }
}

// An empty path gives the object itself, and empty or "." parts are skipped, so "./a//b" equals
// "a/b". The first live child with the name is followed without turning back: if only a second "a"
// holds "b", "a/b" finds nothing.
SceneObject* SceneObject::find(std::string_view relativePath) const {
  const SceneObject* at = this;
  while (!relativePath.empty() && at != nullptr) {
    const size_t slash = relativePath.find('/');
    const std::string_view part = relativePath.substr(0, slash);
    relativePath = slash == std::string_view::npos ? std::string_view{} : relativePath.substr(slash + 1);
    if (part.empty() || part == ".") {
      continue;
    }
    const SceneObject* next = nullptr;
    for (const auto& c : at->mlst_Children) {
      if (c->mstr_Name == part && !c->mbln_Destroyed) {
        next = c.get();
        break;
      }
    }
    at = next;
  }
  return const_cast<SceneObject*>(at);
}

std::string SceneObject::path() const {
  return mp_Parent != nullptr ? mp_Parent->path() + "/" + mstr_Name : mstr_Name;
}

// An object does not count as its own child, which is why setParent tests for that separately.
bool SceneObject::isChildOf(const SceneObject* ancestor) const {
  for (const SceneObject* p = mp_Parent; p != nullptr; p = p->mp_Parent) {
    if (p == ancestor) {
      return true;
    }
  }
  return false;
}

glm::mat4 SceneObject::localMatrix() const {
  // Scale applies first, then rotation, then translation: with scale 2, no rotation and position
  // 5, a point at 1 lands on 7.
  return glm::translate(glm::mat4(1.0f), mvec_LocalPosition) * glm::mat4_cast(mq_LocalRotation) *
         glm::scale(glm::mat4(1.0f), mvec_LocalScale);
}

glm::mat4 SceneObject::localToWorldMatrix() const {
  if ((mn_WorldKept & kWorldMatrix) == 0) {
    m_WorldMatrix = mp_Parent != nullptr ? mp_Parent->localToWorldMatrix() * localMatrix() : localMatrix();
    keepWorld(kWorldMatrix);
  }
  return m_WorldMatrix;
}

const glm::mat4& SceneObject::worldToLocalMatrix() const {
  if ((mn_WorldKept & kWorldInverse) == 0) {
    m_WorldInverse = glm::inverse(localToWorldMatrix());
    // The bit is set without keepWorld because the matrix this came from is kept already, and
    // keeping it told the parent.
    mn_WorldKept |= kWorldInverse;
  }
  return m_WorldInverse;
}

void SceneObject::keepWorld(std::uint8_t kept) const {
  mn_WorldKept |= kept;
  if (mp_Parent != nullptr) {
    // The rule forgetWorld depends on: a parent whose child keeps any world value has this flag
    // set. A missed flag would leave the child with an old place.
    mp_Parent->mbln_ChildrenKeep = true;
  }
}

void SceneObject::forgetWorld() {
  mn_WorldKept = 0;
  // No child has kept anything since the last walk, so repeated moves need not visit the subtree.
  if (!mbln_ChildrenKeep) {
    return;
  }
  mbln_ChildrenKeep = false;
  for (auto& c : mlst_Children) {
    c->moved();
  }
}

glm::vec3 SceneObject::position() const {
  // Only the parent's matrix is needed, so the object's own need not be calculated.
  return mp_Parent != nullptr ? glm::vec3(mp_Parent->localToWorldMatrix() * glm::vec4(mvec_LocalPosition, 1.0f))
                              : mvec_LocalPosition;
}

void SceneObject::setPosition(const glm::vec3& world) {
  placeAt(world);
  changed();
}

// Unlike setPosition, this and turnTo do not call changed().
void SceneObject::placeAt(const glm::vec3& world) {
  mvec_LocalPosition =
      mp_Parent != nullptr ? glm::vec3(mp_Parent->worldToLocalMatrix() * glm::vec4(world, 1.0f)) : world;
  moved();
}

glm::quat SceneObject::rotation() const {
  if ((mn_WorldKept & kWorldRotation) == 0) {
    mq_WorldRotation = mp_Parent != nullptr ? mp_Parent->rotation() * mq_LocalRotation : mq_LocalRotation;
    keepWorld(kWorldRotation);
  }
  return mq_WorldRotation;
}

void SceneObject::setRotation(const glm::quat& world) {
  turnTo(world);
  changed();
}

void SceneObject::turnTo(const glm::quat& world) {
  // Takes the parent's turn out: with a parent at 30 degrees and a wanted 90 about the same axis,
  // the local turn is 60.
  mq_LocalRotation = mp_Parent != nullptr ? glm::inverse(mp_Parent->rotation()) * world : world;
  moved();
}

glm::vec3 SceneObject::eulerAngles() const { return eulerFromQuat(rotation()); }
void SceneObject::setEulerAngles(const glm::vec3& degrees) { setRotation(quatFromEuler(degrees)); }
glm::vec3 SceneObject::localEulerAngles() const { return eulerFromQuat(mq_LocalRotation); }
void SceneObject::setLocalEulerAngles(const glm::vec3& degrees) { setLocalRotation(quatFromEuler(degrees)); }

glm::vec3 SceneObject::lossyScale() const {
  if ((mn_WorldKept & kWorldScale) == 0) {
    // Multiplied axis by axis without regard to rotation: a child turned 90 degrees about z under
    // a parent scaled (2, 1, 1) still reports (2, 1, 1).
    mvec_WorldScale = mp_Parent != nullptr ? mp_Parent->lossyScale() * mvec_LocalScale : mvec_LocalScale;
    keepWorld(kWorldScale);
  }
  return mvec_WorldScale;
}

glm::vec3 SceneObject::transformPoint(const glm::vec3& local) const {
  return glm::vec3(localToWorldMatrix() * glm::vec4(local, 1.0f));
}
glm::vec3 SceneObject::inverseTransformPoint(const glm::vec3& world) const {
  return glm::vec3(worldToLocalMatrix() * glm::vec4(world, 1.0f));
}
// Only the rotation applies, so a direction keeps its length whatever the scale.
glm::vec3 SceneObject::transformDirection(const glm::vec3& local) const { return rotation() * local; }
glm::vec3 SceneObject::forward() const { return rotation() * glm::vec3(0.0f, 0.0f, 1.0f); }
glm::vec3 SceneObject::up() const { return rotation() * glm::vec3(0.0f, 1.0f, 0.0f); }
glm::vec3 SceneObject::right() const { return rotation() * glm::vec3(1.0f, 0.0f, 0.0f); }

void SceneObject::noteChange() {
  Engine* engine = Engine::current();
  if (mbln_Template || engine == nullptr || !engine->impl().watchingChanges) {
    return;
  }
  // Set only when the object is really listed, so moves made while nobody watches do not mark it.
  mbln_ChangeNoted = true;
  engine->impl().changedObjects.emplace_back(this);
}

Behaviour* SceneObject::attach(std::unique_ptr<Behaviour> behaviour) {
  Behaviour* raw = behaviour.get();
  // Owner and list are set before the behaviour goes live, so code run then can already reach its
  // object.
  raw->mp_Owner = this;
  mlst_Behaviours.push_back(std::move(behaviour));
  if (!mbln_Template) {
    EngineLifecycle::goLiveBehaviour(raw);
  }
  return raw;
}

void SceneObject::deliver(const std::string& method, const std::optional<std::string>& text) {
  if (method.empty()) {
    return;
  }
  // Copy first: a method may add or remove behaviours of this object.
  std::vector<Behaviour*> targets;
  targets.reserve(mlst_Behaviours.size());
  for (auto& b : mlst_Behaviours) {
    targets.push_back(b.get());
  }
  bool answered = false;
  for (Behaviour* b : targets) {
    // An earlier call may have removed this behaviour, so the copied pointer is checked before
    // use.
    if (EngineLifecycle::isLiveBehaviour(this, b)) {
      // The call stands left of the "or" on purpose: the other way round, the first answer would
      // keep later behaviours from being called.
      answered = b->callMethod(method, text) || answered;
    }
  }
  // An object on its way out drops its calls on purpose.
  if (!answered && !mbln_Destroyed) {
    EngineLifecycle::unansweredCall(this, method);
  }
}

void SceneObject::sendMessage(const std::string& method) { deliver(method, std::nullopt); }
void SceneObject::sendMessage(const std::string& method, const std::string& text) { deliver(method, text); }

// A null receiver or an empty method name is ignored without a report.
void invokeMethod(SceneObject* receiver, const std::string& method) {
  if (receiver != nullptr && !method.empty()) {
    receiver->sendMessage(method);
  }
}

void invokeMethod(SceneObject* receiver, const std::string& method, const std::string& text) {
  if (receiver != nullptr && !method.empty()) {
    receiver->sendMessage(method, text);
  }
}
