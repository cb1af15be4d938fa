#pragma once
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "core/SecureValue.h"
#include "play/PlayPart.h"

class MeshRenderer;

// The object in play and its shell of blocks: building the next one (or the endless gold
// object once the world is complete), its drop and shake, its progress, its end.
class PlayShell : public PlayPart<PlayShell> {
 public:
  static constexpr const char* kTypeName = "PlayShell";

  void fields(FieldVisitor& v) override;

  // Puts the holder where the interface marks the object's place; that is its rest.
  void refreshObjectPosition();
  // Builds the next object inside a shell of blocks of size fBlockRadius (-1: a random
  // size of the world's range) and drops it in.
  void selectObject(float fBlockRadius);
  // One ring of blocks around `pos`, kinds taken in turn from nBlocks from slot nBlockStart
  // (-1: a random slot each).
  void make_CircleBlock(const glm::vec3& pos, float fRadius, float fBlockRadius, const std::vector<int>& nBlocks,
                        int nBlockStart, int nLifeMin, int nLifeMax, std::int64_t nGoldMin, std::int64_t nGoldMax);
  // The progress label, and the object's end once its share of blocks is broken.
  void refreshBlockComplete();
  // A block of the shell broke.
  void blockDestroy();
  // Every block still on the shell breaks.
  void remainBlockBomb();
  // The object's mesh copy takes the holder's place and turn (after every frame).
  void followHolder();
  // Removes the object's mesh copy from the shell (once the show has taken over).
  void clearMesh();

  int workObjectIndex() const { return mn_WorkObjectIndex; }
  SceneObject* workObjectOriginal() const { return mp_WorkObjectOriginal; }
  SceneObject* meshHolder() const { return mp_ObjectPositionMesh; }
  int blockMax() const { return msv_BlockMax.get(); }
  int blockCurrent() const { return msv_BlockCurrent.get(); }
  void setBlockCounts(int built, int broken);
  int clearPercent() const { return mn_ClearPercent; }
  // The object has landed after its drop.
  bool hasLanded() const { return mbln_SelectObject; }
  glm::vec3 objectOrigin() const { return mvec_ObjectOrigin; }
  const std::vector<SceneObject*>& blockTemplates() const { return mlst_Blocks; }

 private:
  bool takeWorkObject();
  void takeGoldObject();
  SceneObject* copyMesh(float zoom, MeshRenderer*& renderer);
  void buildShell(float radius, float blockSize);
  void dropIn();
  void CB_Select_Object();
  void cb_BlockDestroy();
  void playClearEffect();

  int mn_ClearPercent = 95;
  SceneObject* mp_UIObjectPosition = nullptr;
  SceneObject* mp_ObjectPositionMesh = nullptr;
  SceneObject* mUI_ObjectPercentLabel = nullptr;
  SceneObject* mPrefab_ClearEffect = nullptr;
  SceneObject* mPrefab_Gold = nullptr;
  std::vector<SceneObject*> mlst_Blocks;

  glm::vec3 mvec_ObjectOrigin{0.0f};
  bool mbln_SelectObject = false;
  SceneObject* mp_WorkObject = nullptr;
  SceneObject* mp_WorkObjectOriginal = nullptr;
  int mn_WorkObjectIndex = -1;
  SVInt msv_BlockMax;
  SVInt msv_BlockCurrent;
};
