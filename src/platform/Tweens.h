#pragma once
// Tweens: timed changes of an object's position, rotation, scale or widget alpha, run by
// the engine after every frame's update. Made from code (Tweens::move(...) and the
// rest, started at once and gone when done) or laid out in scene files as tween
// behaviours (TweenPosition, TweenAlpha, ...) that the game plays forward, in reverse,
// from the start, or restarts by id.
#include <functional>
#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "platform/Scene.h"

class Widget;

enum class Ease { Linear, OutQuad, InOutQuad, InBack, OutBounce };

// The eased progress for a linear progress t in [0, 1].
float evaluateEase(Ease ease, float t);

struct TweenState;

// A handle on a running tween; empty handles ignore every call.
class TweenHandle {
 public:
  TweenHandle() = default;
  explicit TweenHandle(std::shared_ptr<TweenState> state) : mp_State(std::move(state)) {}

  TweenHandle& setEase(Ease ease);
  TweenHandle& setDelay(float seconds);
  TweenHandle& setId(const std::string& id);
  // Runs on the unscaled clock (not slowed or sped up by the time scale).
  TweenHandle& setUnscaled(bool unscaled);
  TweenHandle& onComplete(std::function<void()> callback);

  // Stops the tween where it is; with `complete`, jumps to its end and runs its callback.
  void kill(bool complete = false);
  bool isActive() const;

 private:
  std::shared_ptr<TweenState> mp_State;
};

namespace Tweens {
// World position to `to`.
TweenHandle move(SceneObject* target, const glm::vec3& to, float duration);
// World position along one axis only.
TweenHandle moveX(SceneObject* target, float to, float duration);
TweenHandle moveY(SceneObject* target, float to, float duration);
TweenHandle localMove(SceneObject* target, const glm::vec3& to, float duration);
TweenHandle scale(SceneObject* target, const glm::vec3& to, float duration);
// Turns by `degrees` (Euler, about the object's own axes), a full turn included.
TweenHandle localRotateBy(SceneObject* target, const glm::vec3& degrees, float duration);
// Shakes the local position around where it started and returns there: `vibrato`
// vibrations per second of `strength`, each direction up to `randomness` degrees away
// from the opposite of the last; `snapping` rounds to whole units; `fadeOut` weakens it.
TweenHandle shakePosition(SceneObject* target, float duration, float strength, int vibrato,
                          float randomness, bool snapping, bool fadeOut);
// A punch of the local scale by `punch` that springs back `vibrato` times.
TweenHandle punchScale(SceneObject* target, const glm::vec3& punch, float duration, int vibrato);
TweenHandle alpha(Widget* target, float from, float to, float duration);

// Restarts from their start the tweens with this id on `target` (code tweens and tween
// behaviours of the object); the number restarted.
int restartById(SceneObject* target, const std::string& id);
// Stops every code tween of `target`; the number stopped.
int kill(SceneObject* target);
}  // namespace Tweens

enum class TweenLoop { Once, Loop, PingPong };

// A tween laid out in a scene file. `from`/`to`, duration, delay and ease are fields;
// it plays when the object goes live if `playOnStart`, and runs the named method
// `onFinishedMethod` on `onFinishedTarget` (and the game's callback) at either end.
class TweenAnimation : public Behaviour {
 public:
  std::string id;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::Linear;
  TweenLoop loop = TweenLoop::Once;
  bool playOnStart = false;
  bool ignoreTimeScale = false;
  SceneObject* onFinishedTarget = nullptr;
  std::string onFinishedMethod;
  std::function<void()> onFinished;

  void fields(FieldVisitor& v) override;
  void start() override;
  void onDestroy() override;

  void playForward();
  void playReverse();
  // Puts the tween at its start (forward) without playing.
  void resetToBeginning();
  // From the start, forward.
  void restart();
  bool isPlaying() const;
  // Linear progress 0 (start) to 1 (end).
  float factor() const;
  // Applies the value at eased progress `t`.
  virtual void apply(float t) = 0;

  // The `index`-th tween behaviour of `object` (0 is the first), or none.
  static TweenAnimation* on(const SceneObject* object, int index = 0);

 protected:
  TweenAnimation() = default;
  virtual void tweenFields(FieldVisitor& v) = 0;

 private:
  // A copied behaviour gets a tween of its own, not its original's.
  struct StateSlot {
    std::shared_ptr<TweenState> state;
    StateSlot() = default;
    StateSlot(const StateSlot&) {}
    StateSlot& operator=(const StateSlot&) { return *this; }
  };
  TweenState& ensureState();
  StateSlot mp_State;
};

template <typename T>
class TweenKind : public TweenAnimation {
 public:
  std::unique_ptr<Behaviour> clone() const override {
    return std::make_unique<T>(static_cast<const T&>(*this));
  }
  const char* typeName() const override { return T::kTypeName; }
};

class TweenPosition : public TweenKind<TweenPosition> {
 public:
  static constexpr const char* kTypeName = "TweenPosition";
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  void apply(float t) override;
 protected:
  void tweenFields(FieldVisitor& v) override;
};

class TweenScale : public TweenKind<TweenScale> {
 public:
  static constexpr const char* kTypeName = "TweenScale";
  glm::vec3 from{1.0f};
  glm::vec3 to{1.0f};
  void apply(float t) override;
 protected:
  void tweenFields(FieldVisitor& v) override;
};

// Local Euler angles from `from` to `to` (degrees; a full turn is 0 to 360).
class TweenRotation : public TweenKind<TweenRotation> {
 public:
  static constexpr const char* kTypeName = "TweenRotation";
  glm::vec3 from{0.0f};
  glm::vec3 to{0.0f};
  void apply(float t) override;
 protected:
  void tweenFields(FieldVisitor& v) override;
};

// The alpha of the widget on the same object.
class TweenAlpha : public TweenKind<TweenAlpha> {
 public:
  static constexpr const char* kTypeName = "TweenAlpha";
  float from = 1.0f;
  float to = 0.0f;
  void apply(float t) override;
 protected:
  void tweenFields(FieldVisitor& v) override;
};

// A punch: the local scale grows by `punch` and springs back to `base` `vibrato` times.
class TweenPunchScale : public TweenKind<TweenPunchScale> {
 public:
  static constexpr const char* kTypeName = "TweenPunchScale";
  glm::vec3 base{1.0f};
  glm::vec3 punch{0.2f};
  int vibrato = 3;
  void apply(float t) override;
 protected:
  void tweenFields(FieldVisitor& v) override;
};
