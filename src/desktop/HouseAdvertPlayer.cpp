#include "desktop/HouseAdvertPlayer.h"

#include <string>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "platform/Mesh.h"
#include "platform/Widgets.h"

namespace {
constexpr glm::vec4 kHouseColour{0.16f, 0.2f, 0.3f, 1.0f};

struct Promoted {
  std::string name;
  glm::vec4 colour = kHouseColour;
};

// The colour a world is known by: that of its diorama's ground.
glm::vec4 worldColour(const WorldItem& world) {
  const SceneObject* diorama = WorldManager::getTemplate(world.mstr_WorldImage);
  const SceneObject* ground = diorama != nullptr ? diorama->find("ground") : nullptr;
  const MeshFilter* mesh = ground != nullptr ? ground->getComponent<MeshFilter>() : nullptr;
  if (mesh == nullptr || mesh->vertexColors.size() < 3) {
    return kHouseColour;
  }
  return {mesh->vertexColors[0], mesh->vertexColors[1], mesh->vertexColors[2], 1.0f};
}

// A world other than the one being played, a different one each show.
Promoted promoted(int show) {
  WorldManager* worlds = WorldManager::getInstance();
  if (worlds == nullptr || worlds->getCount() == 0) {
    return {"Stovanel"};
  }
  const GameData* data = GameData::getInstance();
  const WorldItem* playing = data != nullptr ? data->mp_WorkWorldItem : nullptr;
  const int count = worlds->getCount();
  for (int step = 0; step < count; ++step) {
    WorldItem* world = worlds->getItem((show + step) % count);
    if (world != nullptr && (world != playing || count == 1)) {
      return {world->getName(), worldColour(*world)};
    }
  }
  return {"Stovanel"};
}
}  // namespace

void HouseAdvertPlayer::registerMethods() {
  registerMethod("cmd_InterstitialLoaded", [this] {
    mbln_InterstitialReady = true;
    Adverts::post(AdvertEventKind::InterstitialLoaded);
  });
  registerMethod("cmd_RewardedLoaded", [this] {
    mbln_RewardedReady = true;
    Adverts::post(AdvertEventKind::RewardedLoaded);
  });
  registerMethod("cmd_Tick", [this] { tick(); });
}

void HouseAdvertPlayer::loadInterstitial() {
  if (!mbln_InterstitialReady && !isInvoking("cmd_InterstitialLoaded")) {
    invoke("cmd_InterstitialLoaded", kLoadSeconds);
  }
}

void HouseAdvertPlayer::loadRewarded() {
  if (!mbln_RewardedReady && !isInvoking("cmd_RewardedLoaded")) {
    invoke("cmd_RewardedLoaded", kLoadSeconds);
  }
}

void HouseAdvertPlayer::showInterstitial() {
  if (mbln_InterstitialReady && !mp_Panel) {
    mbln_InterstitialReady = false;
    show(Kind::Interstitial);
    Adverts::post(AdvertEventKind::InterstitialOpened);
  }
}

void HouseAdvertPlayer::showRewarded() {
  if (mbln_RewardedReady && !mp_Panel) {
    mbln_RewardedReady = false;
    show(Kind::Rewarded);
    Adverts::post(AdvertEventKind::RewardedStarted);
  }
}

void HouseAdvertPlayer::show(Kind kind) {
  m_Showing = kind;
  const Promoted world = promoted(mn_Shows++);
  mp_Panel = HouseAdvertPanel::build(gameObject(), world.name, world.colour);
  mp_Panel->close->addOnClick([this] { end(false); });
  mn_SecondsLeft = kind == Kind::Rewarded ? mn_RewardedSeconds : kCountdownSeconds;
  mp_Panel->countdown->setText(std::to_string(mn_SecondsLeft));
  invoke("cmd_Tick", 1.0f);
}

void HouseAdvertPlayer::tick() {
  if (!mp_Panel) {
    return;
  }
  if (--mn_SecondsLeft > 0) {
    mp_Panel->countdown->setText(std::to_string(mn_SecondsLeft));
    invoke("cmd_Tick", 1.0f);
    return;
  }
  end(true);
}

void HouseAdvertPlayer::end(bool earned) {
  if (!mp_Panel) {
    return;
  }
  cancelInvoke("cmd_Tick");
  Scene::destroy(mp_Panel->root);
  mp_Panel.reset();
  if (m_Showing == Kind::Interstitial) {
    Adverts::post(AdvertEventKind::InterstitialClosed);
    return;
  }
  if (earned) {
    Adverts::post({AdvertEventKind::RewardEarned, "gold", 1.0, 0});
  }
  Adverts::post(AdvertEventKind::RewardedClosed);
}
