#pragma once
// Whether the device can reach a network, and the way to the device's network settings.
#include <cstdint>
#include <optional>

enum class NetworkReachability : int32_t {
    NotReachable = 0,
    ReachableViaCarrierDataNetwork = 1,
    ReachableViaLocalAreaNetwork = 2,
};

class Network {
  public:
    // Cheap enough to ask every frame: the system is asked again at most twice a second. The environment
    // variable ZAPWELL_NETWORK=offline makes it answer NotReachable.
    static NetworkReachability InternetReachability();
    // A fixed answer instead of the system's (tests, an airplane-mode check); none goes back to it.
    static void SetOverride(std::optional<NetworkReachability> reachability);
    // Whether this platform has a network settings screen that OpenSettings can show.
    static bool CanOpenSettings();
    // Opens the Wi-Fi settings (Android) or the desktop's network settings; false when there are none
    // or opening failed (then one line is logged).
    static bool OpenSettings();
};
