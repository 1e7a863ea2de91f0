/*
 * Keeps a skill's on/off state and mirrors it in the button's materials, which Init gathers and
 * CheckIfButtonActive recolours. CanTake decides whether a unit is eligible, and PressButtonAction
 * marks that unit as taken. SpendInSurvival switches the button off through SetIsActive, so the
 * look follows.
 */
#include "remote/SkillButton.h"

#include "game/GameFlow.h"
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
    std::vector<MeshRenderer*> renderers;
    Object().GetComponentsInChildren<MeshRenderer>(renderers, true);
    // The first renderer found counts as the cap; the rest are dimmed parts.
    if (!renderers.empty()) _material = &renderers.front()->MaterialInstance();
    // A grey cap alone leaves a locked skill's bright icon and collar looking ready to use.
    _dimmedParts.clear();
    for (size_t i = 1; i < renderers.size(); ++i) {
        Material& part = renderers[i]->MaterialInstance();
        _dimmedParts.emplace_back(&part, part.color);
    }
    RemoteButton::Init(remoteController);
    CheckIfButtonActive();
}

// Works before Init too: the state is stored, and Init shows it.
void SkillButton::SetIsActive(bool active) {
    _isActive = active;
    CheckIfButtonActive();
}

void SkillButton::CheckIfButtonActive() {
    if (_material) _material->color = _isActive ? ON_COLOR : OFF_COLOR;
    for (auto& [part, lit] : _dimmedParts) {
        // 60% of the mean: (0.9, 0.6, 0.3) dims to 0.36, with alpha kept.
        const float grey = (lit.r + lit.g + lit.b) / 3.0f * 0.6f;
        part->color = _isActive ? lit : Color(grey, grey, grey, lit.a);
    }
}

// The unit must not be null; CanTake checks that.
void SkillButton::PressButtonAction(Enemy* enemy) {
    if (auto* body = enemy->Object().GetComponent<Rigidbody>()) body->SetUseGravity(false);
    enemy->SetIsGetSkilled(true);
}

bool SkillButton::CanTake(const Enemy* enemy) const {
    return _isActive && enemy && !enemy->IsGetSkilled();
}

void SkillButton::SpendInSurvival() {
    if (GameFlow::GameMode() == GameMode::Survival) SetIsActive(false);
}
