#pragma once
#include <string>

#include "platform/Scene.h"

// A gauge with an optional caption: the sprite's fill shows a value from 0 to 1 between
// the artwork's empty and full ends; the caption stays hidden until one is set.
class UI_Gauge : public BehaviourOf<UI_Gauge> {
 public:
  static constexpr const char* kTypeName = "UI_Gauge";

  void fields(FieldVisitor& v) override;
  void awake() override;

  void setValue(float fPercent);
  void setLabel(const std::string& msg);

  // The fill drawn for a value.
  static float fillFor(float fPercent);

 private:
  SceneObject* mlbl_Percent = nullptr;
  SceneObject* mspr_Gauge = nullptr;
};
