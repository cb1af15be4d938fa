/*
 * Builds the object in play and its shell of blocks, then follows it until enough blocks are
 * broken. selectObject takes the next object, fits a copy of its mesh into the shell, lays the
 * rings and starts the drop. Each broken block goes through blockDestroy, which raises the count
 * and lets refreshBlockComplete decide whether the object is finished. Blocks hang under
 * PlayState's object holder and the mesh under a holder of its own, which followHolder keeps
 * aligned. refreshObjectPosition must run before a drop, because it records the rest position that
 * the drop and the shakes return to.
 */
#include "play/PlayShell.h"

#include <spdlog/spdlog.h>

#include <glm/gtc/quaternion.hpp>

#include "catalog/WorldItem.h"
#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "core/KesFormat.h"
#include "core/KesLocal.h"
#include "platform/Mesh.h"
#include "platform/Physics.h"
#include "platform/Random.h"
#include "platform/Tweens.h"
#include "platform/Widgets.h"
#include "play/Block.h"
#include "play/BlockShell.h"
#include "play/PlayCompletion.h"
#include "play/PlayDiorama.h"
#include "play/PlayServices.h"
#include "play/PlayState.h"
#include "play/SceneGame.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayShell)

namespace {
// glm's constructor takes w first, so this is the identity rotation.
constexpr glm::quat kNoRotation{1.0f, 0.0f, 0.0f, 0.0f};
// How far along the play camera's ray the object sits.
constexpr float kObjectDistance = 35.0f;
// The object drops in from this high above its rest, in this long.
constexpr float kDropHeight = 7.0f;
constexpr float kDropSeconds = 1.0f;
// A broken block shakes the shell.
constexpr float kShakeSeconds = 0.3f;
constexpr float kShakeStrength = 0.1f;
constexpr int kShakeVibrato = 1;
constexpr float kShakeRandomness = 10.0f;
// The clear effect, in front of the play camera.
constexpr glm::vec3 kClearEffectAt{0.0f, 1.0f, 40.0f};
constexpr float kClearEffectScale = 20.0f;
constexpr float kClearJingleDelay = 0.8f;

// The walk goes forward by index, so it reaches every child only as long as Scene::destroy leaves
// the child list unchanged during the loop.
void destroyChildren(SceneObject* parent) {
  if (parent == nullptr) {
    return;
  }
  for (int i = 0; i < parent->childCount(); ++i) {
    Scene::destroy(parent->child(i));
  }
}
}  // namespace

void PlayShell::fields(FieldVisitor& v) {
  v.field("mn_ClearPercent", mn_ClearPercent);
  v.ref("mp_UIObjectPosition", mp_UIObjectPosition);
  v.ref("mp_ObjectPositionMesh", mp_ObjectPositionMesh);
  v.ref("mUI_ObjectPercentLabel", mUI_ObjectPercentLabel);
  v.ref("mPrefab_ClearEffect", mPrefab_ClearEffect);
  v.ref("mPrefab_Gold", mPrefab_Gold);
  v.refs("mlst_Blocks", mlst_Blocks);
}

// Casts a ray through the marker's place on screen and sets the holder 35 units along it. The
// resulting position is kept as the rest, so call this again whenever the marker or the cameras
// move.
void PlayShell::refreshObjectPosition() {
  PlayState& state = part<PlayState>();
  if (SceneObject* holder = state.objectHolder()) {
    holder->setPosition(state.alongRayThroughUI(mp_UIObjectPosition, kObjectDistance));
    mvec_ObjectOrigin = holder->position();
  }
}

// The early checks come before the save and before anything is destroyed, so a call without a
// world or holders leaves the present object alone. -1 is the only value that asks for a random
// block size; other values are used as given.
void PlayShell::selectObject(float fBlockRadius) {
  PlayState& state = part<PlayState>();
  const WorldItem* world = state.world();
  SceneObject* holder = state.objectHolder();
  if (world == nullptr || holder == nullptr || mp_ObjectPositionMesh == nullptr) {
    return;
  }
  GameData::getInstance()->save();
  if (fBlockRadius == -1.0f) {
    fBlockRadius = Random::range(world->mf_BlockSizeMin, world->mf_BlockSizeMax);
  }
  // The pointer is cleared as well as the object destroyed, because takeWorkObject reports success
  // on the gold path by testing whether it is set again.
  if (mp_WorkObject != nullptr) {
    Scene::destroy(mp_WorkObject);
    mp_WorkObject = nullptr;
  }
  destroyChildren(mp_ObjectPositionMesh);
  if (!takeWorkObject()) {
    return;
  }
  if (mp_WorkObject->childCount() == 0) {
    spdlog::error("ERROR : {} has no mesh child", mp_WorkObject->name());
    return;
  }
  const float zoom = world->mf_PlayObjectZoom;
  MeshRenderer* renderer = nullptr;
  SceneObject* copy = copyMesh(zoom, renderer);

  // The old blocks go and both holders lose their turn before anything new is attached, so mesh
  // and blocks start from the same orientation.
  destroyChildren(holder);
  holder->setLocalRotation(kNoRotation);
  mp_ObjectPositionMesh->setLocalRotation(kNoRotation);
  copy->setParent(mp_ObjectPositionMesh, true);

  // The mesh is scaled into the shell and centred on it.
  const Bounds bounds = renderer != nullptr ? renderer->bounds() : Bounds{};
  // The bounds were measured with zoom already applied once by copyMesh. The second zoom therefore
  // has to appear alike in the shell size, the scale and the offset. With a bounds centre of (2,
  // 0, 0), a shell scale of 0.5 and a zoom of 1, the copy moves to (-1, 0, 0), which brings its
  // centre to the middle.
  const BlockShell::Size shell = BlockShell::fromHalfDiagonal(glm::length(bounds.size()) * 0.5f * zoom);
  copy->setLocalScale(copy->localScale() * shell.scale * zoom);
  copy->setLocalPosition(-(bounds.center * shell.scale * zoom));

  buildShell(shell.radius, fBlockRadius);
  dropIn();
}

// With no slot left, the gold object takes over, and the result is false only if its template is
// absent. Otherwise a clone becomes the work object, and the slot itself is remembered as the
// original.
bool PlayShell::takeWorkObject() {
  const PlayDiorama::NextObject next = part<PlayDiorama>().takeNextObject();
  if (next.slot == nullptr) {
    takeGoldObject();
    return mp_WorkObject != nullptr;
  }
  mn_WorkObjectIndex = next.index;
  mp_WorkObjectOriginal = next.slot;
  mp_WorkObject = Scene::instantiate(mp_WorkObjectOriginal, glm::vec3(0.0f), kNoRotation);
  mp_WorkObject->setName("WorkObject");
  return true;
}

// An index of -1 marks the gold object, and refreshBlockComplete relies on that to tell it from a
// real one. The fields are set before worldComplete is called, so whatever that reads here is
// already up to date.
void PlayShell::takeGoldObject() {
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
  mn_WorkObjectIndex = -1;
  mp_WorkObjectOriginal = mPrefab_Gold;
  part<PlayCompletion>().worldComplete();
}

// Needs a work object with at least one child, which selectObject checks first. The renderer comes
// back through the reference and may be null; the caller then goes on with empty bounds.
SceneObject* PlayShell::copyMesh(float zoom, MeshRenderer*& renderer) {
  SceneObject* copy = Scene::instantiate(mp_WorkObject->child(0), glm::vec3(0.0f), kNoRotation);
  copy->setActive(true);
  copy->setName("GetChild(0)");
  copy->setLocalScale(copy->localScale() * zoom);
  renderer = copy->getComponent<MeshRenderer>();
  if (renderer == nullptr) {
    spdlog::error("ERROR : {}", mp_WorkObject->child(0)->name());
  } else {
    renderer->material().shader = "DoubleSided";
  }
  copy->addComponent<MeshCollider>();
  copy->setLayer(Layers::nameToLayer("OBJECT"));
  return copy;
}

void PlayShell::buildShell(float radius, float blockSize) {
  // Must be zeroed before the rings are laid, because make_CircleBlock adds each ring's count to
  // the maximum.
  msv_BlockMax.set(0);
  msv_BlockCurrent.set(0);
  // The draws come in this order: pattern, then its one or two plain kinds.
  const int p = Random::range(0, BlockShell::kPatterns);
  // Pattern 0 draws one kind, patterns 1 and 2 draw two, and the rest draw none and pass 0 for
  // both.
  const int x = p <= 2 ? Random::range(0, BlockShell::kPlainKinds) : 0;
  const int y = p == 1 || p == 2 ? Random::range(0, BlockShell::kPlainKinds) : 0;
  const BlockShell::Pattern pattern = BlockShell::pattern(p, x, y);

  const WorldManager* worlds = WorldManager::getInstance();
  const int clearCount = worlds != nullptr ? worlds->getClearCount() : 0;
  const BlockShell::Range life =
      GameData::getInstance()->flags().isBlockHPOne() ? BlockShell::Range{1, 1} : BlockShell::life(clearCount);
  const std::int64_t gold = BlockShell::gold(clearCount);
  const int rings = BlockShell::ringCount(radius, blockSize);
  for (int i = 0; i < rings; ++i) {
    const float z = BlockShell::ringHeight(radius, i, rings);
    make_CircleBlock({0.0f, z, 0.0f}, BlockShell::ringRadius(radius, z), blockSize, BlockShell::ringKinds(pattern, z),
                     BlockShell::ringStart(pattern, i), life.min, life.max, gold, gold);
  }
}

void PlayShell::make_CircleBlock(const glm::vec3& pos, float fRadius, float fBlockRadius,
                                 const std::vector<int>& nBlocks, int nBlockStart, int nLifeMin, int nLifeMax,
                                 std::int64_t nGoldMin, std::int64_t nGoldMax) {
  SceneObject* holder = part<PlayState>().objectHolder();
  const int d = BlockShell::blocksOnRing(fRadius, fBlockRadius);
  // Blocks are spread evenly by turning the offset about the vertical axis: 8 blocks give a step
  // of 45 degrees. A ring with no room for a block gets a step of 0 and skips the loop.
  const float step = d > 0 ? 360.0f / static_cast<float>(d) : 0.0f;
  const glm::quat turn = glm::angleAxis(glm::radians(step), glm::vec3(0.0f, 1.0f, 0.0f));
  glm::vec3 offset(0.0f, 0.0f, fRadius);
  const int kindsCount = static_cast<int>(nBlocks.size());
  for (int k = 0; k < d && kindsCount > 0; ++k) {
    // A fixed start cycles through the list: start 1 with three kinds gives slots 1, 2, 0, 1. -1
    // draws a slot afresh for each block.
    const int slot = nBlockStart == -1 ? Random::range(0, kindsCount) : (nBlockStart + k) % kindsCount;
    const int kind = nBlocks[static_cast<size_t>(slot)];
    const SceneObject* original =
        kind >= 0 && kind < static_cast<int>(mlst_Blocks.size()) ? mlst_Blocks[static_cast<size_t>(kind)] : nullptr;
    if (original == nullptr) {
      spdlog::error("ERROR : no block template of kind {}", kind);
      continue;
    }
    SceneObject* block = Scene::instantiate(original, holder);
    block->setLocalScale(glm::vec3(fBlockRadius));
    const glm::vec3 at = pos + offset;
    block->setLocalPosition(at);
    // Facing away from the shell's centre, upright in the holder.
    block->setLocalRotation(glm::quatLookAtLH(glm::normalize(at), glm::vec3(0.0f, 1.0f, 0.0f)));
    // remainBlockBomb finds blocks by this exact name, so change both together.
    block->setName("block");
    offset = turn * offset;
    if (auto* behaviour = block->getComponent<Block>()) {
      // The upper end of Random::range is excluded, so 1 is added to let the maximum itself be
      // drawn. A life of 1 to 1 becomes range(1, 2) and gives 1.
      behaviour->mn_HP = Random::range(nLifeMin, nLifeMax + 1);
      behaviour->mn_Gold = Random::range(static_cast<int>(nGoldMin), static_cast<int>(nGoldMax) + 1);
    }
  }
  msv_BlockMax.set(msv_BlockMax.get() + d);
}

void PlayShell::dropIn() {
  SceneObject* holder = part<PlayState>().objectHolder();
  // Cleared until the landing, which keeps blockDestroy from shaking a holder that is still
  // falling.
  mbln_SelectObject = false;
  holder->setLocalPosition(holder->localPosition() + glm::vec3(0.0f, kDropHeight, 0.0f));
  // The tween runs on the holder and may finish after this component's object is gone. The handle
  // is tested before this is touched.
  ObjectHandle alive = gameObject()->handle();
  Tweens::moveY(holder, mvec_ObjectOrigin.y, kDropSeconds).setEase(Ease::OutBounce).onComplete([this, alive] {
    if (alive) {
      CB_Select_Object();
    }
  });
}

void PlayShell::CB_Select_Object() { mbln_SelectObject = true; }

// Changes the counts alone; refreshBlockComplete has to be called to redraw the label and check
// for the end.
void PlayShell::setBlockCounts(int built, int broken) {
  msv_BlockMax.set(built);
  msv_BlockCurrent.set(broken);
}

void PlayShell::refreshBlockComplete() {
  const int percent = BlockShell::percent(msv_BlockCurrent.get(), msv_BlockMax.get(), mn_ClearPercent);
  if (mUI_ObjectPercentLabel != nullptr) {
    if (auto* label = mUI_ObjectPercentLabel->getComponentInChildren<Label>(true)) {
      label->setText(KesFormat::format(KesLocal::get("{0}% 완료"), percent));
    }
  }
  // Outside normal play, or below 100, only the label changes. The gold object skips the clear
  // effect and the breaking of leftovers, but its end is still reported, with false.
  if (part<PlayState>().gameState() != GAMESTATE::NORMAL || percent != 100) {
    return;
  }
  const bool realObject = mn_WorkObjectIndex >= 0;
  if (realObject) {
    playClearEffect();
    remainBlockBomb();
  }
  part<SceneGame>().objectComplete(realObject);
}

void PlayShell::playClearEffect() {
  PlayServices::playEffect("REMAINBLOCK_CLEAR");
  PlayServices::playEffect("STAGECLEAR_JINGLE", kClearJingleDelay);
  if (mPrefab_ClearEffect != nullptr) {
    SceneObject* effect = Scene::instantiate(mPrefab_ClearEffect, kClearEffectAt, kNoRotation);
    effect->setLocalScale(glm::vec3(kClearEffectScale));
  }
}

// The count goes up before the check, so the block just broken can be the one that finishes the
// object. The holder is fetched afterwards, since finishing may change the scene.
void PlayShell::blockDestroy() {
  msv_BlockCurrent.set(msv_BlockCurrent.get() + 1);
  refreshBlockComplete();
  SceneObject* holder = part<PlayState>().objectHolder();
  if (mbln_SelectObject && holder != nullptr) {
    ObjectHandle alive = gameObject()->handle();
    Tweens::shakePosition(holder, kShakeSeconds, kShakeStrength, kShakeVibrato, kShakeRandomness, false, true)
        .onComplete([this, alive] {
          if (alive) {
            cb_BlockDestroy();
          }
        });
  }
}

void PlayShell::cb_BlockDestroy() {
  if (SceneObject* holder = part<PlayState>().objectHolder()) {
    // Blocks broken within 0.3 seconds of each other start overlapping shakes. Setting the
    // recorded rest, not undoing an offset, keeps them from adding up to a drift.
    holder->setPosition(mvec_ObjectOrigin);
  }
}

void PlayShell::remainBlockBomb() {
  SceneObject* holder = part<PlayState>().objectHolder();
  if (holder == nullptr) {
    return;
  }
  for (int i = 0; i < holder->childCount(); ++i) {
    SceneObject* child = holder->child(i);
    // The holder may have other children, and blocks already destroyed may still be listed, so
    // both are passed over.
    if (child->name() == "block" && !child->isDestroyed()) {
      if (auto* block = child->getComponent<Block>()) {
        block->destroy();
      }
    }
  }
}

// The mesh is not a child of the block holder, so the drop, the shakes and any turn reach it
// through this copy.
void PlayShell::followHolder() {
  const SceneObject* holder = part<PlayState>().objectHolder();
  if (mp_ObjectPositionMesh != nullptr && holder != nullptr) {
    mp_ObjectPositionMesh->setPosition(holder->position());
    mp_ObjectPositionMesh->setRotation(holder->rotation());
  }
}

void PlayShell::clearMesh() { destroyChildren(mp_ObjectPositionMesh); }
