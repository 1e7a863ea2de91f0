/*
 * Answers whether the device is online, over a local network or mobile data, and opens the
 * system's network settings. A reachability query takes the first answer that applies: a value
 * given to SetOverride, the offline environment switch, then a cached answer from the system that
 * goes stale after half a second. The settings half is chosen at compile time: a JNI call on
 * Android, a desktop tool found on PATH on other Linux systems, and a refusal elsewhere.
 */
#include "platform/Network.h"

#include "platform/Log.h"

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__ANDROID__)
#include <SDL_system.h>
#include <jni.h>
#endif
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
#include <ifaddrs.h>
#include <net/if.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

namespace {
constexpr auto REFRESH_INTERVAL = std::chrono::milliseconds(500);

std::optional<NetworkReachability> overridden;
NetworkReachability cached = NetworkReachability::NotReachable;
// Starts at the clock's zero point so that the first query finds the cache stale.
std::chrono::steady_clock::time_point nextRefresh{};

#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
bool StartsWith(const char* name, const char* prefix) {
    return std::strncmp(name, prefix, std::strlen(prefix)) == 0;
}

// Phones name their mobile data interfaces after the modem driver.
bool IsCarrierInterface(const char* name) {
    return StartsWith(name, "rmnet") || StartsWith(name, "ccmni") || StartsWith(name, "pdp_ip") ||
           StartsWith(name, "wwan") || StartsWith(name, "v4-rmnet");
}

// A running interface with an IP address is enough; no server is contacted. A non-carrier
// interface decides at once, while a carrier one is only remembered as the loop goes on: rmnet0
// followed by wlan0 gives the local network, rmnet0 alone gives carrier data, and loopback alone
// stays NotReachable.
NetworkReachability AskSystem() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return NetworkReachability::NotReachable;
    NetworkReachability found = NetworkReachability::NotReachable;
    for (ifaddrs* a = list; a; a = a->ifa_next) {
        // getifaddrs may list an interface without an address, so the pointer is checked before
        // the family is read.
        if (!a->ifa_addr || !a->ifa_name) continue;
        int family = a->ifa_addr->sa_family;
        bool up = (a->ifa_flags & IFF_UP) && (a->ifa_flags & IFF_RUNNING) && !(a->ifa_flags & IFF_LOOPBACK);
        if (!up || (family != AF_INET && family != AF_INET6)) continue;
        if (!IsCarrierInterface(a->ifa_name)) {
            found = NetworkReachability::ReachableViaLocalAreaNetwork;
            break;
        }
        found = NetworkReachability::ReachableViaCarrierDataNetwork;
    }
    freeifaddrs(list);
    return found;
}
#else
NetworkReachability AskSystem() {
    return NetworkReachability::ReachableViaLocalAreaNetwork;
}
#endif

#if defined(__linux__) && !defined(__ANDROID__)
// Each row pairs the program to look for with the command line to run; earlier rows win when
// several are installed.
const char* const SETTINGS_TOOLS[][2] = {
    {"gnome-control-center", "gnome-control-center wifi"},
    {"nm-connection-editor", "nm-connection-editor"},
    {"systemsettings", "systemsettings kcm_networkmanagement"},
};

bool OnPath(const char* tool) {
    const char* path = std::getenv("PATH");
    if (!path) return false;
    std::string folders = path;
    size_t start = 0;
    while (start <= folders.size()) {
        // The last folder has no colon after it and runs to the end of the string. For
        // "/usr/bin:/bin" the folders span 0 to 8 and 9 to 13, then start becomes 14 and the loop
        // ends.
        size_t end = folders.find(':', start);
        if (end == std::string::npos) end = folders.size();
        std::string candidate = folders.substr(start, end - start) + "/" + tool;
        // Without the length check an empty entry would turn into a lookup in the root folder.
        if (end > start && access(candidate.c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

const char* DesktopSettingsCommand() {
    for (const auto& tool : SETTINGS_TOOLS)
        if (OnPath(tool[0])) return tool[1];
    return nullptr;
}
#endif

#if defined(__ANDROID__)
// The running activity starts the system's Wi-Fi settings screen; every local reference is released,
// also when a step fails.
bool OpenAndroidWifiSettings() {
    auto* env = static_cast<JNIEnv*>(SDL_AndroidGetJNIEnv());
    auto activity = static_cast<jobject>(SDL_AndroidGetActivity());
    if (!env || !activity) {
        Log::Info("Could not open the Wi-Fi settings: no activity");
        return false;
    }
    bool opened = false;
    jclass intentClass = env->FindClass("android/content/Intent");
    jstring action = env->NewStringUTF("android.settings.WIFI_SETTINGS");
    jobject intent = nullptr;
    if (intentClass && action) {
        jmethodID make = env->GetMethodID(intentClass, "<init>", "(Ljava/lang/String;)V");
        if (make) intent = env->NewObject(intentClass, make, action);
    }
    jclass activityClass = env->GetObjectClass(activity);
    if (intent && activityClass) {
        jmethodID start = env->GetMethodID(activityClass, "startActivity", "(Landroid/content/Intent;)V");
        if (start) env->CallVoidMethod(activity, start, intent);
        opened = start && !env->ExceptionCheck();
    }
    // A Java exception stays pending until cleared and would otherwise surface once control
    // returns to Java.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
        Log::Info("Could not open the Wi-Fi settings: the activity refused");
    }
    if (activityClass) env->DeleteLocalRef(activityClass);
    if (intent) env->DeleteLocalRef(intent);
    if (action) env->DeleteLocalRef(action);
    if (intentClass) env->DeleteLocalRef(intentClass);
    // SDL hands out the activity as a new local reference, so releasing it falls to this function.
    env->DeleteLocalRef(activity);
    return opened;
}
#endif

// ZAPWELL_NETWORK=offline pictures the game without a network on a connected desktop.
bool OfflineByEnvironment() {
    // The variable is read once, on the first call; changing it later in the run has no effect.
    static const bool offline = [] {
        const char* value = std::getenv("ZAPWELL_NETWORK");
        return value && std::strcmp(value, "offline") == 0;
    }();
    return offline;
}
} // namespace

NetworkReachability Network::InternetReachability() {
    if (overridden) return *overridden;
    if (OfflineByEnvironment()) return NetworkReachability::NotReachable;
    auto now = std::chrono::steady_clock::now();
    if (now >= nextRefresh) {
        cached = AskSystem();
        nextRefresh = now + REFRESH_INTERVAL;
    }
    return cached;
}

void Network::SetOverride(std::optional<NetworkReachability> reachability) {
    overridden = reachability;
    // Makes the cache stale, so the first query after the override is lifted asks the system
    // again.
    nextRefresh = {};
}

bool Network::CanOpenSettings() {
#if defined(__ANDROID__)
    return true;
#elif defined(__linux__)
    return DesktopSettingsCommand() != nullptr;
#else
    return false;
#endif
}

bool Network::OpenSettings() {
#if defined(__ANDROID__)
    return OpenAndroidWifiSettings();
#elif defined(__linux__)
    const char* command = DesktopSettingsCommand();
    if (!command) {
        Log::Info("This desktop has no network settings to open");
        return false;
    }
    // The shell returns at once and leaves the settings window running on its own.
    std::string line = std::string(command) + " >/dev/null 2>&1 &";
    // Zero only says that the shell put the command in the background, not that a window appeared.
    if (std::system(line.c_str()) != 0) {
        Log::Info(std::string("Could not open the network settings with ") + command);
        return false;
    }
    return true;
#else
    Log::Info("This platform has no network settings to open");
    return false;
#endif
}
