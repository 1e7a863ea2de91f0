#include "remote/ButtonTutorial.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "remote/RemoteButton.h"

#include <cmath>

namespace {
const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The hand points up with its fingertip near the top of its rectangle; it stays under the cap, its tip
// just below the rim even at the top of its bob, so the button's icon is never hidden.
const Vec2 POINTER_OFFSET{12.0f, -140.0f};
constexpr float BOB_SPEED = 7.0f;
constexpr float BOB_HEIGHT = 14.0f;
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
    const Vec3 screen = camera->WorldToScreenPoint(_remoteButton->Object().Position());
    if (screen.z <= 0.0f) return;
    _bob += Time::DeltaTime() * BOB_SPEED;
    const Vec2 onCanvas = canvas->ScreenToCanvas(Vec2(screen.x, screen.y));
    _pointer->SetAnchoredPosition(onCanvas + POINTER_OFFSET + Vec2(0.0f, std::sin(_bob) * BOB_HEIGHT));
}
