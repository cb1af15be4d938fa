#pragma once
#include <cstdint>

#include "core/SecureValue.h"
#include "platform/Scene.h"

// A flying coin: carries its gold to the gold icon and credits it on arrival.
class InGameGold : public BehaviourOf<InGameGold> {
 public:
  static constexpr const char* kTypeName = "InGameGold";
  SVLong msv_Gold;
  SceneObject* mp_Target = nullptr;

  void fields(FieldVisitor& v) override;
  void setGold(std::int64_t amount);
  void move();
  void complete();
};
