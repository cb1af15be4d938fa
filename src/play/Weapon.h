#pragma once
#include "platform/Scene.h"

// On every thrown weapon, main or sub: what the throw does to the block it enters.
class Weapon : public BehaviourOf<Weapon> {
 public:
  static constexpr const char* kTypeName = "Weapon";
  int mn_Attack = 1;
  bool mbln_Critical = false;
  void fields(FieldVisitor& v) override;
};
