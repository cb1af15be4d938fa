#pragma once
#include <glm/vec2.hpp>

class WorldItem;

// Where the player is on the world map: the list's scroll and zoom (saved, so the map
// reopens where it was left), the world being worked on and whether the play scene has
// just completed it (both for this run only).
class WorldMapState {
 public:
  glm::vec2 getScrollView() const { return mvec_WorldMenuScrollView; }
  glm::vec2 getOffset() const { return mvec_WorldMenuOffset; }
  void setScroll(glm::vec2 scrollView, glm::vec2 offset) {
    mvec_WorldMenuScrollView = scrollView;
    mvec_WorldMenuOffset = offset;
  }
  bool isZoom() const { return mbln_WorldZoom; }
  void setZoom(bool zoomedOut) { mbln_WorldZoom = zoomedOut; }
  void toggleZoom() { mbln_WorldZoom = !mbln_WorldZoom; }

  WorldItem* getWorkWorldItem() const { return mp_WorkWorldItem; }
  void setWorkWorldItem(WorldItem* world) { mp_WorkWorldItem = world; }
  bool isWorldComplete() const { return mbln_WorldComplete; }
  void setWorldComplete(bool complete) { mbln_WorldComplete = complete; }

 private:
  WorldItem* mp_WorkWorldItem = nullptr;
  glm::vec2 mvec_WorldMenuScrollView{0.0f, 0.0f};
  glm::vec2 mvec_WorldMenuOffset{0.0f, 0.0f};
  bool mbln_WorldZoom = false;
  bool mbln_WorldComplete = false;
};
