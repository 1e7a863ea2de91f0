/*
 * Counts down the presses granted for the power button and keeps its active flag, cap colour and
 * label in step with that count. SetUpButton and each accepted press both go through
 * CheckIfButtonActive, which derives all three.
 */
#include "remote/PowerButton.h"

#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/WorldText.h"
#include "units/Enemy.h"
#include "units/SpeakerEnemy.h"

#include <string>

namespace {
const Color ON_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
const Color OFF_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

void PowerButton::Init(RemoteController* remoteController) {
    if (auto* renderer = Object().GetComponentInChildren<MeshRenderer>(true))
        _material = &renderer->MaterialInstance();
    RemoteButton::Init(remoteController);
}

// Replaces what was left instead of adding to it: 3 gives "3/3", 0 greys the cap at once.
void PowerButton::SetUpButton(int num) {
    _numberCanPress = num;
    _numPressLeft = num;
    CheckIfButtonActive();
}

void PowerButton::PressButtonAction(Enemy* enemy) {
    // A refused press, such as one at a speaker, costs nothing.
    if (!_isActive || !enemy || !CheckSpicifyEnemy(enemy)) return;
    --_numPressLeft;
    CheckIfButtonActive();
    enemy->SleepOrAwake();
}

bool PowerButton::CheckSpicifyEnemy(const Enemy* enemy) const {
    return enemy->Object().GetComponent<SpeakerEnemy>() == nullptr;
}

void PowerButton::CheckIfButtonActive() {
    _isActive = _numPressLeft > 0;
    UpdateButtonStatus();
    UpdatePowerButtonText();
}

void PowerButton::UpdateButtonStatus() {
    // No material is held until Init has found a renderer.
    if (_material) _material->color = _isActive ? ON_COLOR : OFF_COLOR;
}

void PowerButton::UpdatePowerButtonText() {
    if (_powerCountText)
        _powerCountText->SetText(std::to_string(_numPressLeft) + "/" + std::to_string(_numberCanPress));
}
