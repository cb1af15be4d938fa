#pragma once
#include <string>

#include "platform/Scene.h"

class WorldItem;

// The world map: every world as a card in a scrolling grid, the player's gold, the
// zoomed-out view, entering an open world and opening a closed one by its price, the
// leaderboards and coupons behind the sign-in gate.
class SceneWorld : public BehaviourOf<SceneWorld> {
 public:
  static constexpr const char* kTypeName = "SceneWorld";
  static thread_local SceneWorld* pInstance;
  static SceneWorld* getInstance() { return pInstance; }

  void fields(FieldVisitor& v) override;
  void registerMethods() override;
  void awake() override;
  void start() override;
  void update() override;
  void onDestroy() override;

  // What the player does on the map: enter a world or open a closed one by its price,
  // zoom out or back in, and use a coupon, with the server's answer when it takes it.
  void selectWorld(int nIndex);
  void selectWorldBuy(int nIndex);
  void cmd_Zoom();
  void cmd_Coupon_Open();
  void cmd_Coupon_Use();
  void couponUseSuccess(const std::string& reward);

  // The card of world `nIndex`: the grid's child at the world's position; none without.
  SceneObject* card(int nIndex) const;

 private:
  // Called by name only: buttons, popups, timers and service answers.
  void refresh();
  void cmd_Coupon_Close();
  void couponUseFail();
  void cmd_Ranking_Open();
  void refreshCard(WorldItem& world, SceneObject* card);
  void restoreScroll();
  void storeScroll();
  void refreshGold();
  void worldOpen(int nIndex);
  void worldOpenEffect(int nIndex);
  void refreshZoom();

  SceneObject* mp_Grid = nullptr;
  SceneObject* mp_OpenEffect = nullptr;
  SceneObject* mlst_WorldImage = nullptr;
  SceneObject* mp_UICamera = nullptr;
  SceneObject* mp_EffectCamera = nullptr;
  SceneObject* mlbl_Gold = nullptr;
  // The coupon dialog's field the player types the code into.
  SceneObject* mlbl_Coupon = nullptr;

  // The grid's top edge as the scene lays it out at full size; both views start there.
  float mf_GridTop = 0.0f;
};
