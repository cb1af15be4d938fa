/*
 * Keeps play's pause reasons in step with popups, panels and adverts, and converts positions
 * between the main camera and the UI camera. start installs listeners that write into m_Pause, and
 * onDestroy takes them off again. The position helpers go through screen coordinates, the only
 * space the two cameras share, and have a fallback for a missing camera.
 */
#include "play/PlayState.h"

#include "platform/Camera.h"
#include "platform/Effects.h"
#include "services/KesAdManager.h"
#include "ui/PopupManager.h"
#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(PlayState)

void PlayState::fields(FieldVisitor& v) {
  v.ref("mp_MainCamera", mp_MainCamera);
  v.ref("mp_UICamera", mp_UICamera);
  v.ref("mp_ObjectPosition", mp_ObjectPosition);
  v.ref("mUI_Effect", mUI_Effect);
  v.ref("mp_TouchFX", mp_TouchFX);
}

void PlayState::start() {
  mp_PauseUI = UIManager::getInstance() != nullptr ? UIManager::getInstance()->getUI("UI_Loading") : nullptr;
  followPopupsAndPanels();
}

void PlayState::followPopupsAndPanels() {
  // The popup presenter, the panel registry and the adverts sit below play: they say when
  // they open and close, and play keeps its own reason for each.
  if (PopupManager* popup = PopupManager::getInstance()) {
    popup->setShownListener([this](bool shown) { m_Pause.set(PauseReason::Popup, shown); });
    // A listener only hears later changes, so the present state is read once as well; a popup
    // already open at the start then holds play too.
    m_Pause.set(PauseReason::Popup, popup->isShow());
  }
  if (UIManager* ui = UIManager::getInstance()) {
    // The listener gets a count, not a flag: going from two panels to one keeps the hold, and zero
    // lifts it.
    ui->setShownListener([this](int shown) { m_Pause.set(PauseReason::Panel, shown > 0); });
    m_Pause.set(PauseReason::Panel, ui->showUICount() > 0);
  }
  if (KesAdManager* ads = KesAdManager::getInstance()) {
    ads->setShownListener([this](bool shown) { m_Pause.set(PauseReason::AdvertScreen, shown); });
    m_Pause.set(PauseReason::AdvertScreen, ads->isShow_Advert());
  }
}

// The listeners hold a bare this, so they must be removed before the object goes, or a manager
// that outlives it would call into freed memory.
void PlayState::onDestroy() {
  if (PopupManager* popup = PopupManager::getInstance()) {
    popup->setShownListener(nullptr);
  }
  if (UIManager* ui = UIManager::getInstance()) {
    ui->setShownListener(nullptr);
  }
  if (KesAdManager* ads = KesAdManager::getInstance()) {
    ads->setShownListener(nullptr);
  }
}

void PlayState::flash(int effect, const glm::vec3& at) const {
  if (auto* flashes = mp_TouchFX != nullptr ? mp_TouchFX->getComponent<ScreenFlashEmitter>() : nullptr) {
    flashes->play(effect, {at.x, at.y});
  }
}

// Gives the world origin when a camera or the marker is absent, so callers cannot tell that case
// from a real result.
glm::vec3 PlayState::alongRayThroughUI(const SceneObject* marker, float distance) const {
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  const Camera* main = mp_MainCamera != nullptr ? mp_MainCamera->getComponent<Camera>() : nullptr;
  if (ui == nullptr || main == nullptr || marker == nullptr) {
    return glm::vec3(0.0f);
  }
  return main->screenPointToRay(ui->worldToScreenPoint(marker->position())).getPoint(distance);
}

// Without both cameras the input comes back unchanged. Depth is set to 0 because the distance from
// the main camera means nothing to the UI camera.
glm::vec3 PlayState::worldToUIPoint(const glm::vec3& world) const {
  const Camera* ui = mp_UICamera != nullptr ? mp_UICamera->getComponent<Camera>() : nullptr;
  const Camera* main = mp_MainCamera != nullptr ? mp_MainCamera->getComponent<Camera>() : nullptr;
  if (ui == nullptr || main == nullptr) {
    return world;
  }
  glm::vec3 screen = main->worldToScreenPoint(world);
  screen.z = 0.0f;
  return ui->screenToWorldPoint(screen);
}

// The world position is set first, because the local one is derived from it: a local result of
// (120, 40, -3) ends as (120, 40, 0).
void PlayState::placeOnUI(SceneObject* object, const glm::vec3& point) {
  object->setPosition(point);
  // The UI camera's plane is not the UI's: keep the widget on its parent's plane.
  glm::vec3 local = object->localPosition();
  local.z = 0.0f;
  object->setLocalPosition(local);
  object->setLocalScale(glm::vec3(1.0f));
}
