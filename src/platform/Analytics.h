#pragma once
// The analytics SDK: a dependency check that must pass before use, the session timeout, and events
// with parameters.
#include "platform/SdkTask.h"

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdating,
    UnavailableUpdaterequired,
    UnavailableOther,
};

// The status's name, as the SDK spells it.
const char* DependencyStatusName(DependencyStatus status);

// The SDK's app handle, set up by a successful dependency check.
struct AnalyticsApp {
    std::string name;
};

struct AnalyticsParameter {
    std::string name;
    std::variant<int64_t, double, std::string> value;
};

class Analytics {
public:
    virtual ~Analytics() = default;

    // The SDK in use: the one installed, else the local stand-in.
    static Analytics& Get();
    // nullptr goes back to the local stand-in. Not owned.
    static void Install(Analytics* analytics);

    // Checks (and where it can, fixes) the SDK's dependencies; the continuation gets the status on a
    // worker thread where there are threads. The task completes after the continuation ran.
    virtual SdkTask CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) = 0;
    // From now on the dependency check's continuation runs on the main thread, in a frame that does not
    // depend on a thread's timing (a replay must see it in the same frame every time). Phone SDKs that
    // cannot do so leave it as it is.
    virtual void RunCallbacksInFrameOrder() {}
    // The default app; meaningful once the dependency check reported Available.
    virtual AnalyticsApp* DefaultApp() = 0;
    virtual void SetSessionTimeoutSeconds(double seconds) = 0;

    virtual void LogEvent(const std::string& name, const std::string& parameter, int64_t value) = 0;
    virtual void LogEvent(const std::string& name, const std::string& parameter,
                          const std::string& value) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) = 0;
};
