#include "remote/ButtonTutorial.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "remote/RemoteButton.h"

#include <cmath>

namespace {
const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The hand points up at its button from below: its fingertip rests on the button's own coloured rim, so
// the icon stays in sight and the hand below the button is not read as pointing at the next one, and it
// bobs downwards from there.
constexpr float BOB_SPEED = 7.0f;
constexpr float BOB_HEIGHT = 8.0f;

// The radius of the button's cap in its own units: the fingertip rests on the cap's edge, between the
// icon and the coloured collar.
float RimRadius(MeshRenderer* cap) {
    return cap && cap->GetMesh() ? cap->GetMesh()->BoundsMax().x : 0.0f;
}
} // namespace

void ButtonTutorial::Configure(const Setup& setup) {
    _remoteButton = setup.remoteButton;
    _meshButtonRender = setup.meshButtonRender;
    _levelHadTut = setup.levelHadTut;
    _pointer = setup.pointer;
}

void ButtonTutorial::ShowTut() {
    ButtonFlashing();
}

void ButtonTutorial::ButtonFlashing() {
    _flashButtonCoroutine = StartRoutine(Flash());
}

Routine ButtonTutorial::Flash() {
    if (!_meshButtonRender) co_return;
    Material& material = _meshButtonRender->MaterialInstance();
    for (int i = 0; i < FLASHES; ++i) {
        material.color = GREY;
        co_await Wait(FLASH_HALF_PERIOD);
        material.color = WHITE;
        co_await Wait(FLASH_HALF_PERIOD);
    }
    material.color = WHITE;
    RestoreButtonLook();
}

void ButtonTutorial::CloseTut() {
    if (_flashButtonCoroutine) StopRoutine(_flashButtonCoroutine);
    _flashButtonCoroutine = RoutineHandle();
    if (_meshButtonRender) _meshButtonRender->MaterialInstance().color = WHITE;
    RestoreButtonLook();
    Object().SetActive(false);
}

void ButtonTutorial::RestoreButtonLook() {
    // White is the look of a button that is on; a button that shows itself off (a spent power button)
    // must not be left looking usable.
    if (_remoteButton && _meshButtonRender && &_meshButtonRender->Object() == &_remoteButton->Object())
        _remoteButton->RefreshLook();
}

void ButtonTutorial::LateUpdate() {
    Camera* camera = Camera::Main();
    Canvas* canvas = _pointer ? _pointer->GetCanvas() : nullptr;
    if (!camera || !canvas || !_remoteButton) return;
    GameObject& button = _remoteButton->Object();
    // The rim's lowest point: the cap's edge toward the remote's bottom, where the face runs down the view.
    const float rim = RimRadius(_meshButtonRender);
    const Vec3 screen = camera->WorldToScreenPoint(button.TransformPoint(Vec3(0.0f, 0.0f, -rim)));
    if (screen.z <= 0.0f) return;
    _bob += Time::DeltaTime() * BOB_SPEED;
    const Vec2 tip = canvas->ScreenToCanvas(Vec2(screen.x, screen.y)) -
                     Vec2(0.0f, (1.0f - std::cos(_bob)) * 0.5f * BOB_HEIGHT);
    _pointer->SetAnchoredPosition(tip - Vec2(FINGERTIP_X, FINGERTIP_Y));
}
