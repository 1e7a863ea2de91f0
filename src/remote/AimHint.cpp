#include "remote/AimHint.h"

#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "remote/RemoteController.h"

#include <cmath>

void AimHint::Configure(const Setup& setup) {
    _remote = setup.remote;
    _level = setup.level;
    _finger = setup.finger;
    _fingerAt = setup.fingerAt;
}

bool AimHint::Showing() const {
    return Object().ActiveSelf();
}

void AimHint::Show(std::function<void()> aimed) {
    _aimed = std::move(aimed);
    _time = 0.0f;
    Object().SetActive(true);
}

void AimHint::Close() {
    _aimed = nullptr;
    Object().SetActive(false);
}

void AimHint::LateUpdate() {
    if (_remote && _remote->RayHits()) {
        // Aimed: the lesson is learnt; the hints of the buttons come next.
        std::function<void()> aimed = std::move(_aimed);
        Close();
        if (aimed) aimed();
        return;
    }
    _time += Time::UnscaledDeltaTime();
    if (!_finger) return;
    // The finger slides one way and back as a drag does, lifting a little at each end.
    const float phase = _time / SWEEP_SECONDS * 6.2831853f;
    const float across = std::sin(phase);
    const float lift = (1.0f - std::cos(2.0f * phase)) * 0.5f;
    _finger->SetAnchoredPosition(_fingerAt + Vec2(across * SWEEP, lift * 18.0f));
}
