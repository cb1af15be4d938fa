/*
 * Adds the button's object to the back-key list when enabled and takes it out when disabled.
 */
#include "ui/UI_Backkey.h"

#include "ui/UIManager.h"

STOVANEL_REGISTER_BEHAVIOUR(UI_Backkey)

void UI_Backkey::onEnable() {
  if (UIManager* ui = UIManager::getInstance()) {
    ui->addBackKey(gameObject());
  }
}

void UI_Backkey::onDisable() {
  if (UIManager* ui = UIManager::getInstance()) {
    ui->removeBackKey(gameObject());
  }
}
