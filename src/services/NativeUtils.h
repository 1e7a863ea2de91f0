#pragma once
// The one native call of the game: the device's Wi-Fi settings.
class NativeUtils {
public:
    // Opens the Wi-Fi settings screen where the platform has one; a failure is logged and nothing else.
    static void GoToWifiSetting();
};
