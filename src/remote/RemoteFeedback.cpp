#include "remote/RemoteFeedback.h"

#include "level/ViewShake.h"
#include "platform/Beam.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/Time.h"
#include "remote/RemoteButton.h"
#include "remote/SkillButton.h"
#include "services/VibrationController.h"
#include "units/Enemy.h"

#include <algorithm>
#include <cmath>

namespace {
// The miss flash: white and thick, then the beam's own colour, twice. White reads on every unit's colour
// and against the red and green the beam otherwise shows.
const Color FLASH_COLOR{1.0f, 1.0f, 1.0f, 1.0f};
constexpr float FLASH_WIDTH = 2.2f;
constexpr float HIT_FLASH_ALPHA = 0.65f;
// The flash is a little larger than the unit it lights; units stand about 1 m tall at scale 1.
constexpr float HIT_FLASH_SIZE = 1.5f;
constexpr float UNIT_MIDDLE = 0.55f;
} // namespace

void RemoteFeedback::Configure(Beam* beam, GameObject* hitFlash) {
    _beam = beam;
    _beamWidth = beam ? beam->width : 0.0f;
    _hitFlash = hitFlash;
    if (hitFlash)
        if (auto* renderer = hitFlash->GetComponent<MeshRenderer>()) _hitFlashMaterial = &renderer->MaterialInstance();
}

void RemoteFeedback::Miss(RemoteButton& button) {
    StopWobble();
    _wobbling = &button.Object();
    _wobbleRest = _wobbling->LocalRotation();
    _wobbleLeft = WOBBLE_TIME;
    _beamFlashLeft = BEAM_FLASH_TIME;
}

void RemoteFeedback::Accepted(RemoteButton& button, Enemy* target, bool acted) {
    VibrationController::VibrateTap();
    if (!acted || !target || !button.ChangesState()) return;
    if (_hitFlash) {
        const Vec3 scale = target->Object().LocalScale();
        _hitFlash->SetPosition(target->Object().Position() + Vec3(0.0f, UNIT_MIDDLE * scale.y, 0.0f));
        _hitFlash->SetLocalScale(scale * HIT_FLASH_SIZE);
        _hitFlash->SetActive(true);
        _hitFlashLeft = HIT_FLASH_TIME;
    }
    // Held only from full speed, and let go only if nothing else has changed the speed meanwhile (a panel
    // that freezes the game keeps it frozen).
    if (Time::TimeScale() == 1.0f) {
        Time::SetTimeScale(HIT_STOP_SCALE);
        _hitStopLeft = HIT_STOP_TIME;
    }
    if (dynamic_cast<SkillButton*>(&button)) ViewShake::Shake();
}

void RemoteFeedback::LateUpdate() {
    const float dt = Time::UnscaledDeltaTime();
    Wobble(dt);
    FlashBeam(dt);
    FlashHit(dt);
    HoldStill(dt);
}

void RemoteFeedback::OnDisable() {
    StopWobble();
    _hitStopLeft = 0.0f;
    if (Time::TimeScale() == HIT_STOP_SCALE) Time::SetTimeScale(1.0f);
}

void RemoteFeedback::Wobble(float dt) {
    if (!_wobbling || _wobbleLeft <= 0.0f) return;
    _wobbleLeft = std::max(0.0f, _wobbleLeft - dt);
    if (_wobbleLeft <= 0.0f) {
        StopWobble();
        return;
    }
    // A "no" shake of the cap about its own axis, dying away.
    const float t = 1.0f - _wobbleLeft / WOBBLE_TIME;
    const float angle = std::sin(t * 3.0f * 6.2831853f) * WOBBLE_DEGREES * (1.0f - t);
    _wobbling->SetLocalRotation(_wobbleRest * glm::angleAxis(angle * MathUtil::DEG2RAD, Vec3(0.0f, 1.0f, 0.0f)));
}

void RemoteFeedback::StopWobble() {
    if (_wobbling) _wobbling->SetLocalRotation(_wobbleRest);
    _wobbling = nullptr;
    _wobbleLeft = 0.0f;
}

void RemoteFeedback::FlashBeam(float dt) {
    if (!_beam || _beamFlashLeft <= 0.0f) return;
    _beamFlashLeft = std::max(0.0f, _beamFlashLeft - dt);
    // Two white blinks; the aiming sets the beam's own colour every frame, so off a blink it shows again.
    const bool lit = _beamFlashLeft > 0.0f && std::fmod(_beamFlashLeft, BEAM_FLASH_TIME * 0.5f) > BEAM_FLASH_TIME * 0.2f;
    if (lit) _beam->color = FLASH_COLOR;
    _beam->width = lit ? _beamWidth * FLASH_WIDTH : _beamWidth;
}

void RemoteFeedback::FlashHit(float dt) {
    if (!_hitFlash || _hitFlashLeft <= 0.0f) return;
    _hitFlashLeft = std::max(0.0f, _hitFlashLeft - dt);
    if (_hitFlashMaterial) _hitFlashMaterial->color.a = HIT_FLASH_ALPHA * _hitFlashLeft / HIT_FLASH_TIME;
    if (_hitFlashLeft <= 0.0f) _hitFlash->SetActive(false);
}

void RemoteFeedback::HoldStill(float dt) {
    if (_hitStopLeft <= 0.0f) return;
    _hitStopLeft = std::max(0.0f, _hitStopLeft - dt);
    if (_hitStopLeft <= 0.0f && Time::TimeScale() == HIT_STOP_SCALE) Time::SetTimeScale(1.0f);
}
