// The object being broken: the world's diorama, the play order, the shell of blocks
// around the next object, its progress and completion.
#include <spdlog/spdlog.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <numbers>

#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Camera.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/Block.h"
#include "play/BlockShell.h"
#include "play/PlayServices.h"
#include "play/SceneGame.h"
#include "ui/PopupManager.h"

namespace {
// Takes each object from the diorama to its completion. cmd_LoadResources lists and shuffles the
// uncollected slots, and cmd_Select_Object takes the next one, copies its mesh into the middle and
// builds rings of blocks around it through make_CircleBlock. Broken blocks come back through
// cmd_BlockDestroy, which counts them and lets cmd_RefreshBlockComplete decide when the object is
// done. mlst_Objects and mlst_ObjectIndices are parallel lists and must change together.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};

// Walks upward by index, which visits each child only as long as destroy leaves the child list
// unchanged during the loop.
void destroyChildren(SceneObject* parent) {
  if (parent == nullptr) {
    return;
  }
  for (int i = 0; i < parent->childCount(); ++i) {
    Scene::destroy(parent->child(i));
  }
}
}  // namespace

void SceneGame::cmd_LoadResources() {
  mp_WorldItem = GameData::getInstance()->mp_WorkWorldItem;
  if (mp_WorldItem == nullptr) {
    spdlog::error("ERROR : no world chosen for the play scene");
    return;
  }
  mp_WorldObject = mp_WorldItem->getGameObject();
  if (mp_WorldObject == nullptr) {
    spdlog::error("ERROR : no diorama for world {}", mp_WorldItem->mstr_WorldImage);
    return;
  }
  mp_WorldItem->setGameObjectInfo(mp_WorldObject);
  mp_WorldObject->setActive(false);
  // Parks the diorama far below the play area. This has to precede reading the camera's position,
  // because mvec_WorldCameraOrigin is used later as a world position.
  mp_WorldObject->setPosition({0.0f, -1000.0f, 0.0f});
  mp_WorldObject->setLocalEulerAngles(glm::vec3(0.0f));

  mp_WorldCamera = mp_WorldObject->find("Camera");
  if (mp_WorldCamera != nullptr) {
    mvec_WorldCameraOrigin = mp_WorldCamera->position();
    if (const auto* camera = mp_WorldCamera->getComponent<Camera>()) {
      mf_WorldCameraSize = camera->orthographicSize;
    }
  }
  mlst_Objects.clear();
  mlst_ObjectIndices.clear();
  if (SceneObject* objects = mp_WorldObject->find("objects")) {
    const std::vector<int>& completes = mp_WorldItem->mlst_Completes;
    for (int i = 0; i < objects->childCount(); ++i) {
      // A slot is identified by its child index under "objects", the same number that the
      // completion stores. Reordering those children would make saved progress point at other
      // objects.
      if (std::find(completes.begin(), completes.end(), i) == completes.end()) {
        mlst_Objects.push_back(objects->child(i));
        mlst_ObjectIndices.push_back(i);
      }
    }
  }
  // The world was already complete on entry, so the popup counts as shown. It is meant for the
  // moment the last object is collected during play.
  if (mlst_Objects.empty()) {
    mbln_CompletePopup = true;
  }
  const int count = static_cast<int>(mlst_Objects.size());
  for (int i = 0; i < count; ++i) {
    const int j = Random::range(0, count);
    // Both lists swap the same pair, so an object and its saved index stay together through the
    // shuffle.
    std::swap(mlst_Objects[static_cast<size_t>(i)], mlst_Objects[static_cast<size_t>(j)]);
    std::swap(mlst_ObjectIndices[static_cast<size_t>(i)], mlst_ObjectIndices[static_cast<size_t>(j)]);
  }
  if (mp_WorldCamera != nullptr) {
    mq_WorldCameraRotation = mp_WorldCamera->rotation();
  }
}

// Joins the two cameras: the marker's place on the screen is found with the interface camera, then
// the point at the given distance along the play camera's ray through it. With a camera or the
// marker missing, the result is the world origin.
glm::vec3 SceneGame::alongRayThroughUI(const SceneObject* marker, float distance) const {
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  const Camera* main = mp_MainCamera != nullptr ? mp_MainCamera->getComponent<Camera>() : nullptr;
  if (ui == nullptr || main == nullptr || marker == nullptr) {
    return glm::vec3(0.0f);
  }
  return main->screenPointToRay(ui->worldToScreenPoint(marker->position())).getPoint(distance);
}

// The opposite way, from the play world to the interface, used to place coins. With a camera
// missing, the point comes back unchanged.
glm::vec3 SceneGame::worldToUIPoint(const glm::vec3& world) const {
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  const Camera* main = mp_MainCamera != nullptr ? mp_MainCamera->getComponent<Camera>() : nullptr;
  if (ui == nullptr || main == nullptr) {
    return world;
  }
  glm::vec3 screen = main->worldToScreenPoint(world);
  // The depth was measured from the play camera and means nothing to the interface camera, so it
  // is dropped.
  screen.z = 0.0f;
  return ui->screenToWorldPoint(screen);
}

void SceneGame::cmd_Refresh_ObjectPosition() {
  if (mp_ObjectPosition == nullptr) {
    return;
  }
  mp_ObjectPosition->setPosition(alongRayThroughUI(mp_UIObjectPosition, 35.0f));
  // The resting point for everything that moves the holder: the drop ends at its height and each
  // shake returns to it.
  mvec_ObjectOrigin = mp_ObjectPosition->position();
}

// Clears the previous object, picks the next, fits its mesh and shell to each other, then drops
// the whole into place. Without a world or either holder it leaves everything as it is.
void SceneGame::cmd_Select_Object(float fBlockRadius) {
  if (mp_WorldItem == nullptr || mp_ObjectPosition == nullptr || mp_ObjectPositionMesh == nullptr) {
    return;
  }
  GameData::getInstance()->save();
  // The exact comparison works because callers pass the literal -1.0f, not a computed value.
  if (fBlockRadius == -1.0f) {
    fBlockRadius = Random::range(mp_WorldItem->mf_BlockSizeMin, mp_WorldItem->mf_BlockSizeMax);
  }
  if (mp_WorkObject != nullptr) {
    Scene::destroy(mp_WorkObject);
    mp_WorkObject = nullptr;
  }
  destroyChildren(mp_ObjectPositionMesh);

  if (mlst_Objects.empty()) {
    if (SceneObject* complete = Scene::find("UI Root/UI_Ingame/Complete")) {
      complete->setActive(true);
    }
    if (mPrefab_Gold == nullptr) {
      spdlog::error("ERROR : no gold object template");
      return;
    }
    mp_WorkObject = Scene::instantiate(mPrefab_Gold, glm::vec3(0.0f), kNoRotation);
    mp_WorkObject->setName("WorkObject");
    mp_WorkObject->setActive(false);
    // A negative index marks the gold object, so completing it is not recorded and opens no show.
    mn_WorkObjectIndex = -1;
    mp_WorkObjectOriginal = mPrefab_Gold;
    mvec_WorkObjectOriginal = glm::vec3(0.0f);
    // Shown once per scene. Later gold objects skip both the popup and the pause that goes with
    // it.
    if (!mbln_CompletePopup) {
      mbln_CompletePopup = true;
      if (PopupManager* popup = PopupManager::getInstance()) {
        popup->show(
            POPUPTYPE::OK, KesLocal::get("완료"),
            KesLocal::get("현재 월드의 모든 아이템을 획득 했습니다.\n\n게임을 종료하고 다른 월드를 선택해서 플레이 해 "
                          "주세요.\n\n(월드를 다시 선택하면 골드를 지속적으로 획득 할 수 있습니다.)"),
            gameObject(), "cmd_Complete_Exit", "");
      }
      mbln_Pause = true;
    }
  } else {
    // Index and object come off the front of both lists at once, so a slot is not offered twice in
    // one visit.
    mn_WorkObjectIndex = mlst_ObjectIndices.front();
    mp_WorkObjectOriginal = mlst_Objects.front();
    mvec_WorkObjectOriginal = mp_WorkObjectOriginal->localPosition();
    mlst_Objects.erase(mlst_Objects.begin());
    mlst_ObjectIndices.erase(mlst_ObjectIndices.begin());
    mp_WorkObject = Scene::instantiate(mp_WorkObjectOriginal, glm::vec3(0.0f), kNoRotation);
    mp_WorkObject->setName("WorkObject");
  }

  if (mp_WorkObject->childCount() == 0) {
    spdlog::error("ERROR : {} has no mesh child", mp_WorkObject->name());
    return;
  }
  const float zoom = mp_WorldItem->mf_PlayObjectZoom;
  SceneObject* copy = Scene::instantiate(mp_WorkObject->child(0), glm::vec3(0.0f), kNoRotation);
  copy->setActive(true);
  copy->setName("GetChild(0)");
  copy->setLocalScale(copy->localScale() * zoom);
  MeshRenderer* renderer = copy->getComponent<MeshRenderer>();
  if (renderer == nullptr) {
    spdlog::error("ERROR : {}", mp_WorkObject->child(0)->name());
  } else {
    renderer->material().shader = "DoubleSided";
  }
  copy->addComponent<MeshCollider>();

  destroyChildren(mp_ObjectPosition);
  copy->setLayer(Layers::nameToLayer("OBJECT"));
  // Straightened before the copy is attached, because attaching keeps its world pose. Turning the
  // holder afterwards would turn the copy too and spoil the bounds measured below.
  mp_ObjectPosition->setLocalRotation(kNoRotation);
  mp_ObjectPositionMesh->setLocalRotation(kNoRotation);
  copy->setParent(mp_ObjectPositionMesh, true);

  const Bounds bounds = renderer != nullptr ? renderer->bounds() : Bounds{};
  // Half the diagonal of the bounds: a size of 2, 4, 4 has a diagonal of 6 and gives 3. The copy
  // was measured with zoom applied once and is scaled by it again below, hence the extra factor
  // here.
  const float h = glm::length(bounds.size()) * 0.5f * zoom;
  const BlockShell::Size shell = BlockShell::fromHalfDiagonal(h);
  copy->setLocalScale(copy->localScale() * shell.scale * zoom);
  // The copy was measured at the world origin, so the bounds' centre is the mesh's distance from
  // its own pivot. Moving it back by that much, scaled alike, puts the middle of the mesh at the
  // centre of the shell.
  copy->setLocalPosition(-(bounds.center * shell.scale * zoom));

  const float b = fBlockRadius;
  const float radius = shell.radius;
  const int rings = BlockShell::ringCount(radius, b);
  msv_BlockMax.set(0);
  msv_BlockCurrent.set(0);

  // Pattern 0 uses one kind throughout, 1 splits the shell into an upper and a lower kind, 2
  // alternates two kinds, and 3 mixes kinds 5 to 12. The two drawn kinds may be equal, which looks
  // like pattern 0.
  const int pattern = Random::range(0, 4);
  std::vector<int> kinds;
  std::vector<int> below;
  int start = 0;
  if (pattern == 0) {
    kinds = {Random::range(0, 5)};
  } else if (pattern == 1 || pattern == 2) {
    const int x = Random::range(0, 5);
    const int y = Random::range(0, 5);
    kinds = pattern == 1 ? std::vector<int>{y} : std::vector<int>{x, y};
    below = {x};
  } else {
    kinds = {5, 6, 7, 8, 9, 10, 11, 12};
    // Tells make_CircleBlock to draw a kind at random for each block instead of going round the
    // list.
    start = -1;
  }

  const int clearCount = WorldManager::getInstance() != nullptr ? WorldManager::getInstance()->getClearCount() : 0;
  BlockShell::Range life = BlockShell::life(clearCount);
  if (GameData::getInstance()->mbln_BlockHPOne) {
    life = BlockShell::Range{1, 1};
  }
  const std::int64_t gold = BlockShell::gold(clearCount);
  for (int i = 0; i < rings; ++i) {
    const float z = BlockShell::ringHeight(radius, i, rings);
    const float r = BlockShell::ringRadius(radius, z);
    const bool lower = pattern == 1 && z < 0.0f;
    // In pattern 2 even rings run x, y, x and odd rings y, x, y, which staggers the two kinds from
    // ring to ring.
    const int ringStart = pattern == 2 ? i % 2 : start;
    make_CircleBlock({0.0f, z, 0.0f}, r, b, lower ? below : kinds, ringStart, life.min, life.max, gold, gold);
  }

  // Stays false until the bounce ends, so blocks broken during the drop start no shake that would
  // pull against it.
  mbln_SelectObject = false;
  mp_ObjectPosition->setLocalPosition(mp_ObjectPosition->localPosition() + glm::vec3(0.0f, 7.0f, 0.0f));
  Tweens::moveY(mp_ObjectPosition, mvec_ObjectOrigin.y, 1.0f).setEase(Ease::OutBounce).onComplete([this] {
    CB_Select_Object();
  });
}

// Spreads blocks evenly around one horizontal ring, starting on the forward axis and turning the
// offset by one step each time: 12 blocks stand 30 degrees apart. A ring with no blocks or no
// kinds creates nothing.
void SceneGame::make_CircleBlock(const glm::vec3& pos, float fRadius, float fBlockRadius,
                                 const std::vector<int>& nBlocks, int nBlockStart, int nLifeMin, int nLifeMax,
                                 std::int64_t nGoldMin, std::int64_t nGoldMax) {
  const int d = BlockShell::blocksOnRing(fRadius, fBlockRadius);
  const float step = d > 0 ? 360.0f / static_cast<float>(d) : 0.0f;
  const glm::quat turn = glm::angleAxis(glm::radians(step), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::vec3 offset(0.0f, 0.0f, fRadius);
  const int kindsCount = static_cast<int>(nBlocks.size());
  for (int k = 0; k < d && kindsCount > 0; ++k) {
    const int slot = nBlockStart == -1 ? Random::range(0, kindsCount) : (nBlockStart + k) % kindsCount;
    const int kind = nBlocks[static_cast<size_t>(slot)];
    const SceneObject* original =
        kind >= 0 && kind < static_cast<int>(mlst_Blocks.size()) ? mlst_Blocks[static_cast<size_t>(kind)] : nullptr;
    if (original == nullptr) {
      spdlog::error("ERROR : no block template of kind {}", kind);
      continue;
    }
    SceneObject* block = Scene::instantiate(original, mp_ObjectPosition);
    block->setLocalScale(glm::vec3(fBlockRadius));
    const glm::vec3 at = pos + offset;
    block->setLocalPosition(at);
    // Facing away from the shell's centre, upright in the holder.
    block->setLocalRotation(glm::quatLookAtLH(glm::normalize(at), glm::vec3(0.0f, 1.0f, 0.0f)));
    block->setName("block");
    offset = turn * offset;
    if (auto* behaviour = block->getComponent<Block>()) {
      // The upper bound of the integer range is exclusive, so the +1 lets the maximum occur; a
      // life of 1 to 1 draws from 1 up to 2 and gives 1.
      behaviour->mn_HP = Random::range(nLifeMin, nLifeMax + 1);
      behaviour->mn_Gold = Random::range(static_cast<int>(nGoldMin), static_cast<int>(nGoldMax) + 1);
    }
  }
  msv_BlockMax.set(msv_BlockMax.get() + d);
}

void SceneGame::CB_Select_Object() { mbln_SelectObject = true; }

// Rewrites the label in any state, but finishes the object only in NORMAL at 100 percent. Leaving
// NORMAL afterwards is what stops later refreshes from finishing it again.
void SceneGame::cmd_RefreshBlockComplete() {
  const int percent = BlockShell::percent(msv_BlockCurrent.get(), msv_BlockMax.get(), mn_ClearPercent);
  if (mUI_ObjectPercentLabel != nullptr) {
    if (auto* label = mUI_ObjectPercentLabel->getComponentInChildren<Label>(true)) {
      label->setText(KesFormat::format(KesLocal::get("{0}% 완료"), percent));
    }
  }
  if (mn_GameState != GAMESTATE::NORMAL || percent != 100) {
    return;
  }
  if (mn_WorkObjectIndex >= 0) {
    PlayServices::playEffect("REMAINBLOCK_CLEAR");
    PlayServices::playEffect("STAGECLEAR_JINGLE", 0.8f);
    if (mPrefab_ClearEffect != nullptr) {
      SceneObject* effect = Scene::instantiate(mPrefab_ClearEffect, {0.0f, 1.0f, 40.0f}, kNoRotation);
      effect->setLocalScale(glm::vec3(20.0f));
    }
    // Blows away whatever still stands before the show or the result begins.
    cmd_RemainBlockBomb();
    if (!mbln_TimeAttackMode) {
      mn_GameState = GAMESTATE::NEWOBJECT;
      cmd_NewObjectGet();
    } else {
      mn_GameState = GAMESTATE::TIMEATTACK_RESULT;
      winTimeAttack();
    }
  } else if (!mbln_TimeAttackMode) {
    // The gold object goes straight back to READY. Blocks still standing are removed by the next
    // cmd_Select_Object.
    mn_GameState = GAMESTATE::READY;
  } else {
    mn_GameState = GAMESTATE::TIMEATTACK_RESULT;
    winTimeAttack();
  }
}

void SceneGame::winTimeAttack() {
  // Time attack answers by name, as its challenge is a Part of its own.
  invokeMethod(gameObject(), "cmd_TimeAttack_Success");
}

// The count and the completion check come first; the shake is only for show and waits until the
// object has landed.
void SceneGame::cmd_BlockDestroy() {
  msv_BlockCurrent.set(msv_BlockCurrent.get() + 1);
  cmd_RefreshBlockComplete();
  if (mbln_SelectObject && mp_ObjectPosition != nullptr) {
    Tweens::shakePosition(mp_ObjectPosition, 0.3f, 0.1f, 1, 10.0f, false, true).onComplete([this] {
      cb_BlockDestroy();
    });
  }
}

void SceneGame::cb_BlockDestroy() {
  if (mp_ObjectPosition != nullptr) {
    // Ends a shake at the exact resting point, so shakes that overlap leave no drift behind.
    mp_ObjectPosition->setPosition(mvec_ObjectOrigin);
  }
}

void SceneGame::cmd_RemainBlockBomb() {
  if (mp_ObjectPosition == nullptr) {
    return;
  }
  for (int i = 0; i < mp_ObjectPosition->childCount(); ++i) {
    SceneObject* child = mp_ObjectPosition->child(i);
    // The name is the one given in make_CircleBlock and must match it. Children already marked as
    // destroyed can still be listed, so they are passed over and not blown up twice.
    if (child->name() == "block" && !child->isDestroyed()) {
      if (auto* block = child->getComponent<Block>()) {
        block->cmd_Destroy();
      }
    }
  }
}
