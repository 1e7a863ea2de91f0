#pragma once
// What the player sees and feels of a press, on top of what the press does: a miss (no target, or a
// button that can do nothing to it) wobbles the button and flashes the beam; every accepted press gives a
// light tick of the vibrator; a press that turns a unit into another mood flashes the unit and holds the
// game still for a moment; a skill shakes the view.
#include "platform/Component.h"
#include "platform/Math.h"

class Beam;
class Enemy;
class GameObject;
class Material;
class RemoteButton;

class RemoteFeedback : public Component {
public:
    static constexpr float WOBBLE_TIME = 0.32f;
    static constexpr float WOBBLE_DEGREES = 16.0f;
    static constexpr float BEAM_FLASH_TIME = 0.24f;
    static constexpr float HIT_FLASH_TIME = 0.08f;
    // The hit-stop: this long (unscaled seconds) at this time scale.
    static constexpr float HIT_STOP_TIME = 0.065f;
    static constexpr float HIT_STOP_SCALE = 0.05f;

    // Scene wiring: the beam to flash and the flash that lights a hit unit (a see-through sphere).
    void Configure(Beam* beam, GameObject* hitFlash);

    void Miss(RemoteButton& button);
    void Accepted(RemoteButton& button, Enemy* target, bool acted);

    // For checks.
    bool Wobbling() const { return _wobbleLeft > 0.0f; }
    const GameObject* WobblingButton() const { return _wobbling; }
    bool BeamFlashing() const { return _beamFlashLeft > 0.0f; }
    bool HitFlashing() const { return _hitFlashLeft > 0.0f; }
    bool HoldingStill() const { return _hitStopLeft > 0.0f; }

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    void Wobble(float dt);
    void FlashBeam(float dt);
    void FlashHit(float dt);
    void HoldStill(float dt);
    void StopWobble();

    Beam* _beam = nullptr;
    float _beamWidth = 0.0f;
    GameObject* _hitFlash = nullptr;
    Material* _hitFlashMaterial = nullptr;
    GameObject* _wobbling = nullptr;
    Quat _wobbleRest{1.0f, 0.0f, 0.0f, 0.0f};
    float _wobbleLeft = 0.0f;
    float _beamFlashLeft = 0.0f;
    float _hitFlashLeft = 0.0f;
    float _hitStopLeft = 0.0f;
};
