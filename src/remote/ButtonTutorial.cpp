#include "remote/ButtonTutorial.h"

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Material.h"
#include "platform/Mesh.h"
#include "platform/MeshRenderer.h"
#include "platform/RectTransform.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "remote/RemoteButton.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {
const Color GREY{0.5f, 0.5f, 0.5f, 1.0f};
const Color WHITE{1.0f, 1.0f, 1.0f, 1.0f};
// The hand points up at its button from below: its fingertip rests on the button's own coloured rim, so
// the icon stays in sight and the hand below the button is not read as pointing at the next one, and it
// bobs downwards from there.
constexpr float BOB_SPEED = 7.0f;
constexpr float BOB_HEIGHT = 8.0f;
// How far the drawn finger reaches down the screen from its tip, as a share of the screen's width.
constexpr float FINGER_LENGTH_SHARE = 0.085f;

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

Vec3 ButtonTutorial::RimPoint(const Camera& camera) const {
    // The finger runs straight down the screen from its tip: of the cap's lower edge, take the point whose
    // finger keeps farthest from the other buttons, so the hand never lies over a neighbour.
    GameObject& button = _remoteButton->Object();
    const float rim = RimRadius(_meshButtonRender);
    const GameObject* holder = button.Parent();
    Vec3 best(0.0f, 0.0f, -rim);
    float bestClearance = -1.0f;
    const float finger = FINGER_LENGTH_SHARE * static_cast<float>(Screen::Width());
    for (float degrees : {-90.0f, -110.0f, -128.0f, -70.0f, -52.0f}) {
        const float a = degrees * MathUtil::DEG2RAD;
        const Vec3 local(std::cos(a) * rim, 0.0f, std::sin(a) * rim);
        const Vec3 tip = camera.WorldToScreenPoint(button.TransformPoint(local));
        float clearance = 1e9f;
        static const std::vector<GameObject*> none;
        // A reference to the holder's list: a conditional of the list and a temporary would copy the list.
        const std::vector<GameObject*>& others = holder ? holder->Children() : none;
        for (GameObject* other : others) {
            if (other == &button || !other->ActiveInHierarchy()) continue;
            const Vec3 o = camera.WorldToScreenPoint(other->Position());
            // Distance from the other button's middle to the finger: the segment below the tip.
            const float below = std::clamp(tip.y - o.y, 0.0f, finger);
            clearance = std::min(clearance, glm::length(Vec2(o) - Vec2(tip.x, tip.y - below)));
        }
        if (clearance > bestClearance + 0.5f) {
            bestClearance = clearance;
            best = local;
        }
    }
    return best;
}

void ButtonTutorial::LateUpdate() {
    Camera* camera = Camera::Main();
    Canvas* canvas = _pointer ? _pointer->GetCanvas() : nullptr;
    if (!camera || !canvas || !_remoteButton) return;
    GameObject& button = _remoteButton->Object();
    const Vec3 screen = camera->WorldToScreenPoint(button.TransformPoint(RimPoint(*camera)));
    if (screen.z <= 0.0f) return;
    _bob += Time::DeltaTime() * BOB_SPEED;
    const Vec2 tip = canvas->ScreenToCanvas(Vec2(screen.x, screen.y)) -
                     Vec2(0.0f, (1.0f - std::cos(_bob)) * 0.5f * BOB_HEIGHT);
    _pointer->SetAnchoredPosition(tip - Vec2(FINGERTIP_X, FINGERTIP_Y));
}
