/*
 * Runs one advert at a time as a chain of engine timers. A load sets a ready flag after a delay; a
 * show spends that flag, builds the panel and starts a one-second tick; the last tick or the close
 * button leads to end(), which removes the panel and posts the closing events. Both kinds share
 * the panel, the countdown and m_Showing, and a set mp_Panel is what marks an advert as being on
 * screen.
 */
#include "desktop/HouseAdvertPlayer.h"

#include <string>

#include "catalog/WorldManager.h"
#include "core/GameData.h"
#include "platform/Widgets.h"

namespace {
struct Promoted {
  std::string name;
  std::string picture;
};

Promoted of(const WorldItem& world) { return {world.getName(), "UI/Worlds/" + world.mstr_WorldImage + ".png"}; }

// A world other than the one being played, a different one each show.
Promoted promoted(int show) {
  WorldManager* worlds = WorldManager::getInstance();
  if (worlds == nullptr || worlds->getCount() == 0) {
    return {"Stovanel", "UI/Logo_en.png"};
  }
  const GameData* data = GameData::getInstance();
  const WorldItem* playing = data != nullptr ? data->worldMap().getWorkWorldItem() : nullptr;
  const int count = worlds->getCount();
  // Tries each world once, starting from the show's number and wrapping round. With three worlds
  // and index 1 being played, show 1 starts at 1, passes it by and takes 2.
  for (int step = 0; step < count; ++step) {
    WorldItem* world = worlds->getItem((show + step) % count);
    // The world being played is accepted when it is the only one there is.
    if (world != nullptr && (world != playing || count == 1)) {
      return of(*world);
    }
  }
  return {"Stovanel", "UI/Logo_en.png"};
}
}  // namespace

void HouseAdvertPlayer::registerMethods() {
  STOVANEL_METHOD(HouseAdvertPlayer, interstitialLoaded);
  STOVANEL_METHOD(HouseAdvertPlayer, rewardedLoaded);
  STOVANEL_METHOD(HouseAdvertPlayer, tick);
}

void HouseAdvertPlayer::interstitialLoaded() {
  mbln_InterstitialReady = true;
  Adverts::post(AdvertEventKind::InterstitialLoaded);
}

void HouseAdvertPlayer::rewardedLoaded() {
  mbln_RewardedReady = true;
  Adverts::post(AdvertEventKind::RewardedLoaded);
}

void HouseAdvertPlayer::loadInterstitial() {
  // Without the isInvoking check, a second load during the delay would queue a second loaded
  // event.
  if (!mbln_InterstitialReady && !isInvoking(STOVANEL_METHOD_NAME(HouseAdvertPlayer, interstitialLoaded))) {
    invoke(STOVANEL_METHOD_NAME(HouseAdvertPlayer, interstitialLoaded), kLoadSeconds);
  }
}

void HouseAdvertPlayer::loadRewarded() {
  if (!mbln_RewardedReady && !isInvoking(STOVANEL_METHOD_NAME(HouseAdvertPlayer, rewardedLoaded))) {
    invoke(STOVANEL_METHOD_NAME(HouseAdvertPlayer, rewardedLoaded), kLoadSeconds);
  }
}

void HouseAdvertPlayer::showInterstitial() {
  if (mbln_InterstitialReady && !mp_Panel) {
    // A load pays for one show; the next needs a new load.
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
  mp_Panel = HouseAdvertPanel::build(gameObject(), world.name, world.picture);
  mp_Panel->close->addOnClick([this] { end(false); });
  mn_SecondsLeft = kind == Kind::Rewarded ? mn_RewardedSeconds : kCountdownSeconds;
  mp_Panel->countdown->setText(std::to_string(mn_SecondsLeft));
  invoke(STOVANEL_METHOD_NAME(HouseAdvertPlayer, tick), 1.0f);
}

void HouseAdvertPlayer::tick() {
  if (!mp_Panel) {
    return;
  }
  // From 5, four ticks show 4, 3, 2 and 1, and the fifth ends the advert. Each tick queues the
  // next, as the timer is asked for one call at a time.
  if (--mn_SecondsLeft > 0) {
    mp_Panel->countdown->setText(std::to_string(mn_SecondsLeft));
    invoke(STOVANEL_METHOD_NAME(HouseAdvertPlayer, tick), 1.0f);
    return;
  }
  end(true);
}

void HouseAdvertPlayer::end(bool earned) {
  if (!mp_Panel) {
    return;
  }
  // After an early close a tick is still pending; left alone, it could count down the next
  // advert's panel.
  cancelInvoke(STOVANEL_METHOD_NAME(HouseAdvertPlayer, tick));
  Scene::destroy(mp_Panel->root);
  mp_Panel.reset();
  if (m_Showing == Kind::Interstitial) {
    Adverts::post(AdvertEventKind::InterstitialClosed);
    return;
  }
  // The reward is posted before the close, and only when the countdown ran out.
  if (earned) {
    Adverts::post({AdvertEventKind::RewardEarned, "gold", 1.0, 0});
  }
  Adverts::post(AdvertEventKind::RewardedClosed);
}
