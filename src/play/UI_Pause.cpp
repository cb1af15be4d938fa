/*
 * Shows four saved settings on their switches: refresh reads each from GameData, and showSwitch
 * turns one of the button's two child pictures on and the other off. The pictures follow a changed
 * setting only when refresh runs again.
 */
#include "play/UI_Pause.h"

#include "core/GameData.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_Pause)

namespace {
void showSwitch(SceneObject* button, bool on) {
  if (button == nullptr) {
    return;
  }
  // Either picture may be missing; the other is still switched.
  if (SceneObject* shown = button->find("img_ON")) {
    shown->setActive(on);
  }
  if (SceneObject* hidden = button->find("img_OFF")) {
    hidden->setActive(!on);
  }
}
}  // namespace

void UI_Pause::fields(FieldVisitor& v) {
  v.ref("mp_BtnBGM", mp_BtnBGM);
  v.ref("mp_BtnEffect", mp_BtnEffect);
  v.ref("mp_BtnQuality", mp_BtnQuality);
  v.ref("mp_BtnPushService", mp_BtnPushService);
}

void UI_Pause::refresh() {
  const GameData* data = GameData::getInstance();
  showSwitch(mp_BtnBGM, data->settings().isBGM());
  showSwitch(mp_BtnEffect, data->settings().isEffect());
  showSwitch(mp_BtnQuality, data->settings().isHighQuality());
  showSwitch(mp_BtnPushService, data->settings().isPushService());
}
