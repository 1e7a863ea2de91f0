#include "services/SystemCheck.h"

#include "platform/GameObject.h"
#include "platform/Network.h"
#include "platform/OverlayLabel.h"
#include "platform/Screen.h"
#include "platform/Time.h"
#include "services/NativeUtils.h"

#include <cmath>
#include <cstdio>

#if defined(__APPLE__)
#include <TargetConditionals.h>
#endif

namespace {
constexpr int TARGET_FRAME_RATE = 60;
// The label's place: centred at the top edge, where no screen has a button (the corners hold the back,
// shop and settings buttons), in small text.
constexpr float LABEL_TOP = 4.0f;
constexpr float LABEL_SIZE = 30.0f;
// The widest the label gets ("FPS: 000") in character widths of its size.
constexpr float LABEL_CHARS = 8.0f;
constexpr float LABEL_CHAR_WIDTH = 0.62f;
} // namespace

SystemCheck* SystemCheck::instance = nullptr;

bool SystemCheck::IsMobileDevice() {
#if defined(__ANDROID__) || (defined(__APPLE__) && TARGET_OS_IPHONE)
    return true;
#else
    return false;
#endif
}

void SystemCheck::GoToWifiSetting() {
    NativeUtils::GoToWifiSetting();
}

void SystemCheck::Awake() {
    Time::SetTargetFrameRate(TARGET_FRAME_RATE);
    instance = this;
}

void SystemCheck::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void SystemCheck::LateUpdate() {
    InternetChecking();
    if (_showFPS) DrawFpsLabel();
}

void SystemCheck::InternetChecking() {
    NetworkReachability reach = Network::InternetReachability();
    _isConnectInternet = reach != NetworkReachability::NotReachable;
    // The dialog must be active exactly when the device is offline, so equal flags mean it is
    // wrong: offline with a hidden dialog is false and false, and it gets shown. SetActive runs
    // only on such a mismatch.
    if (_internetDailog && _internetDailog->ActiveSelf() == _isConnectInternet)
        _internetDailog->SetActive(!_isConnectInternet);
}

void SystemCheck::SetShowFPS(bool show) {
    _showFPS = show;
    // Hiding the label leaves the routine running, and the kept handle stops a second one from
    // being started.
    if (show && !_fpsRoutine) _fpsRoutine = StartRoutine(FPS());
}

// Real time, so the label tells how fast the device draws whatever the game's time scale.
Routine SystemCheck::FPS() {
    for (;;) {
        int frames = Time::FrameCount();
        double since = Time::UnscaledNow();
        co_await WaitRealtime(_frequency);
        double elapsed = Time::UnscaledNow() - since;
        // Without elapsed time the division below would be by zero; the next round waits again
        // before it measures.
        if (elapsed <= 0.0) continue;
        // For example, 61 frames in 1.02 seconds give 59.8, shown as 60.
        long fps = std::lround((Time::FrameCount() - frames) / elapsed);
        char text[32];
        std::snprintf(text, sizeof text, "FPS: %ld", fps);
        _fps = text;
    }
}

UiRect SystemCheck::FpsLabelArea() {
    const Vec2 size(LABEL_CHARS * LABEL_CHAR_WIDTH * LABEL_SIZE, LABEL_SIZE * 1.25f);
    const float screenHeight = static_cast<float>(Screen::Height());
    return {Vec2((static_cast<float>(Screen::Width()) - size.x) * 0.5f, screenHeight - LABEL_TOP - size.y),
            size};
}

void SystemCheck::DrawFpsLabel() {
    const UiRect area = FpsLabelArea();
    OverlayLabel::Draw(_fps, Vec2(area.min.x, LABEL_TOP), LABEL_SIZE);
}
