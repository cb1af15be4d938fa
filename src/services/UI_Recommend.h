#pragma once
#include "platform/Scene.h"
#include "services/GameIcons.h"

// The recommended-games panel "UI_Recommend": a row per game of the cross-promotion list
// with its icon, name, featured mark and a button to install it (or to have its install
// counted); closing it redraws the world map, whose install-priced worlds may now open.
class UI_Recommend : public BehaviourOf<UI_Recommend> {
 public:
  static constexpr const char* kTypeName = "UI_Recommend";

  SceneObject* mPrefab_Item = nullptr;
  SceneObject* mUI_Grid = nullptr;
  // Told "refresh" when the panel closes.
  SceneObject* mp_WorldMap = nullptr;

  void request();
  void refresh();
  void refreshData();
  void select(int nIndex);
  void cmd_Close();

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void start() override;
  // Shows the icons as they arrive.
  void update() override;

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void gameListReceiveSuccess();
  void gameListReceiveFail();
  void installSuccess();
  void installFail() {}
  void clearGrid();
  // Gives row `index` its game's icon if it is cached, or fetches it.
  void showIcon(int index, const std::string& address);

  GameIcons m_Icons;
};
