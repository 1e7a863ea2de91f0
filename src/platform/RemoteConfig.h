#pragma once
// The remote-configuration SDK: registered defaults, a fetch of the remote values, activation, the
// last fetch's status, and typed values. A key with neither an active nor a default value reads as 0
// and false.
#include "platform/SdkTask.h"

#include <cstdint>
#include <map>
#include <string>
#include <variant>

enum class FetchStatus { Success, Failure, Pending };
enum class FetchFailureReason { Invalid, Throttled, Error };
enum class ValueSource { StaticValue, DefaultValue, RemoteValue };

struct ConfigValue {
    ValueSource source = ValueSource::StaticValue;
    std::string text; // the value's text form; numbers and booleans are read from it

    int64_t LongValue() const;
    bool BooleanValue() const;
};

struct FetchInfo {
    FetchStatus lastFetchStatus = FetchStatus::Pending;
    FetchFailureReason lastFetchFailureReason = FetchFailureReason::Invalid;
    int64_t throttledEndTimeMs = 0; // milliseconds since the Unix epoch, UTC
    int64_t fetchTimeMs = 0;
};

using ConfigDefault = std::variant<int64_t, double, bool, std::string>;

class RemoteConfig {
public:
    virtual ~RemoteConfig() = default;

    // The SDK in use: the one installed, else the local stand-in.
    static RemoteConfig& Get();
    // nullptr goes back to the local stand-in. Not owned.
    static void Install(RemoteConfig* config);

    // Safe from any thread; returns a task that completes once they are registered.
    virtual SdkTask SetDefaults(const std::map<std::string, ConfigDefault>& defaults) = 0;
    // Fetches the remote values; a cached result younger than cacheSeconds counts as fresh. Any thread.
    virtual SdkTask Fetch(double cacheSeconds) = 0;
    // Makes the fetched values the active ones.
    virtual SdkTask Activate() = 0;
    virtual FetchInfo Info() const = 0;
    virtual ConfigValue GetValue(const std::string& key) const = 0;
};
