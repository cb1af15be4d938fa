#pragma once
#include "platform/Scene.h"

class WorldItem;

// The dialog of a closed world on the map: its name, price, picture, the gold it will
// make a minute, its number of objects and its level-up bonus; confirming hands the
// world back to the map, which opens it by its price.
class UI_WorldOpen : public BehaviourOf<UI_WorldOpen> {
 public:
  static constexpr const char* kTypeName = "UI_WorldOpen";

  SceneObject* mlbl_WorldName = nullptr;
  SceneObject* mlbl_Explain = nullptr;
  SceneObject* mlbl_Gold = nullptr;
  SceneObject* mp_WorldImage_1_0 = nullptr;
  WorldItem* mp_WorldItemBuy = nullptr;

  void fields(FieldVisitor& v) override;
  void registerMethods() override;

  void setWorldItem(WorldItem* item);
  void reset();
  void cmd_Close();
  void cmd_Buy();

 private:
  void showPicture(const WorldItem& item);
};
