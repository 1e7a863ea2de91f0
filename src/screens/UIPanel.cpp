/*
 * Switches the panel's object on and off; WinPanel's overrides finish here.
 */
#include "screens/UIPanel.h"

#include "platform/GameObject.h"

void UIPanel::ShowPanel() {
    Object().SetActive(true);
}

void UIPanel::ClosePanel() {
    Object().SetActive(false);
}
