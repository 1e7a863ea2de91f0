#pragma once
// Looks after the device: the frame rate, whether it is a phone, the internet connection with its
// offline dialog, and the frame-rate label.
#include "platform/Component.h"
#include "platform/RectTransform.h"

#include <string>

class SystemCheck : public Component {
public:
    static SystemCheck* instance;

    // True on Android and iOS; the player picks touch or mouse look-around by it.
    static bool IsMobileDevice();
    // Opens the device's Wi-Fi settings; for a control of the scene (the offline dialog's button).
    static void GoToWifiSetting();

    bool IsConnectInternet() const { return _isConnectInternet; }
    // The text of the frame-rate label: "FPS: 60", empty before the first measurement.
    const std::string& FpsText() const { return _fps; }
    bool ShowFPS() const { return _showFPS; }
    // Where the frame-rate label may draw, in screen pixels (origin bottom left).
    static UiRect FpsLabelArea();
    // Switching the label on starts the measurement; it runs until the component goes.
    void SetShowFPS(bool show);
    // Scene wiring: the dialog shown while the device is offline.
    void SetInternetDialog(GameObject* dialog) { _internetDailog = dialog; }
    GameObject* InternetDialog() const { return _internetDailog; }

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void InternetChecking();
    Routine FPS();
    void DrawFpsLabel();

    float _frequency = 1.0f;
    std::string _fps;
    bool _showFPS = false;
    bool _isConnectInternet = false;
    GameObject* _internetDailog = nullptr;
    RoutineHandle _fpsRoutine;
};
