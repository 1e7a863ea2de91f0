#include "remote/SkillButton.h"

#include "game/GameController.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Rigidbody.h"
#include "units/Enemy.h"

namespace {
const Color ON_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
const Color OFF_COLOR{0.5f, 0.5f, 0.5f, 1.0f};
} // namespace

void SkillButton::Init(RemoteController* remoteController) {
    if (auto* renderer = Object().GetComponentInChildren<MeshRenderer>(true))
        _material = &renderer->MaterialInstance();
    RemoteButton::Init(remoteController);
    CheckIfButtonActive();
}

void SkillButton::SetIsActive(bool active) {
    _isActive = active;
    CheckIfButtonActive();
}

void SkillButton::CheckIfButtonActive() {
    if (_material) _material->color = _isActive ? ON_COLOR : OFF_COLOR;
}

void SkillButton::PressButtonAction(Enemy* enemy) {
    if (auto* body = enemy->Object().GetComponent<Rigidbody>()) body->SetUseGravity(false);
    enemy->SetIsGetSkilled(true);
}

bool SkillButton::CanTake(const Enemy* enemy) const {
    return _isActive && enemy && !enemy->IsGetSkilled();
}

void SkillButton::SpendInSurvival() {
    if (GameController::GameMode() == GameMode::Survival) SetIsActive(false);
}
