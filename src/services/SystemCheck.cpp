/*
 * Sets the frame rate on waking, then in each LateUpdate polls the network, switches the offline
 * dialog to match and draws the frame-rate label if it is on. The label's text comes from a
 * separate routine that counts frames over an interval, so drawing only shows its latest result.
 */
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
// The label's place: 250 pixels in from the right edge, 10 down from the top, text size 50.
constexpr float LABEL_RIGHT_INSET = 250.0f;
constexpr float LABEL_TOP = 10.0f;
constexpr float LABEL_SIZE = 50.0f;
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

void SystemCheck::DrawFpsLabel() {
    OverlayLabel::Draw(_fps, Vec2(static_cast<float>(Screen::Width()) - LABEL_RIGHT_INSET, LABEL_TOP),
                       LABEL_SIZE);
}
