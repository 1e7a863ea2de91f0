/*
 * Hands the request for the Wi-Fi settings to the network layer.
 */
#include "services/NativeUtils.h"

#include "platform/Network.h"

void NativeUtils::GoToWifiSetting() {
    Network::OpenSettings();
}
