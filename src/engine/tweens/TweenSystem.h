#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "platform/Scene.h"
#include "platform/Tweens.h"

class TweenAnimation;

// A punch at progress t: out and back `vibrato` half-swings, dying away to nothing.
float punchWave(float t, int vibrato);

// One tween, from code or behind a tween behaviour.
struct TweenState {
  ObjectHandle target;  // the tween ends with this object
  std::string id;
  float duration = 1.0f;
  float delay = 0.0f;
  Ease ease = Ease::OutQuad;
  TweenLoop loop = TweenLoop::Once;
  bool unscaled = false;
  bool autoKill = true;  // code tweens go when done; behaviours keep theirs
  TweenAnimation* owner = nullptr;

  // Progress.
  float elapsed = 0.0f;
  float delayLeft = 0.0f;
  int direction = 1;
  bool playing = false;
  bool begun = false;
  bool killed = false;
  long frameStarted = -1;  // a tween started during a frame first moves on the next

  std::function<void()> begin;  // takes the start values when the tween first moves
  std::function<void(float)> apply;
  std::function<void()> complete;

  float factor() const { return duration > 0.0f ? elapsed / duration : (direction > 0 ? 1.0f : 0.0f); }
  // Applies the value at the current progress.
  void sample();
  // Back to the start (forward), playing, the delay waited again.
  void restart();
  void play(bool forward);
};

// The engine's tween service: steps every tween after the frame's update.
class TweenSystem : public FrameSystem {
 public:
  static constexpr Engine::Phase kPhase = Engine::Phase::AfterUpdate;

  explicit TweenSystem(Engine& engine);
  void step(float dt, float unscaledDt) override;

  void add(std::shared_ptr<TweenState> state);
  const std::vector<std::shared_ptr<TweenState>>& tweens() const { return mlst_Tweens; }

  static TweenSystem& current();

 private:
  // Advances one tween; false when it is finished for good.
  bool advance(TweenState& s, float dt, float unscaledDt, long frame);
  std::vector<std::shared_ptr<TweenState>> mlst_Tweens;
  std::vector<TweenState*> mlst_Running;  // this frame's, kept to spare an allocation
};
