#pragma once
#include <cstdint>
#include <glm/vec4.hpp>

#include "platform/Scene.h"

class Material;

// One block of the shell around the object: life, gold, the white hit flash, the break.
class Block : public BehaviourOf<Block> {
 public:
  static constexpr const char* kTypeName = "Block";
  int mn_HP = 1;
  float mf_AttackedEffectTime = 0.0f;
  float mf_EffectTimeMax = 0.8f;
  std::int64_t mn_Gold = 100;
  Material* mp_Material = nullptr;
  static glm::vec4 mc_DamageColor;
  glm::vec4 mc_DefaultColor{0.0f, 0.0f, 0.0f, 1.0f};

  void fields(FieldVisitor& v) override;
  void start() override;
  void update() override;
  void onTriggerEnter(SceneObject* other) override;

  void effect();
  void destroy();
};
