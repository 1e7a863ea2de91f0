#pragma once
// The desktop remote configuration: a fetch reads "remote_config.json" from the content folder, with
// the data folder's file of the same name overriding it key by key (one flat JSON object of numbers,
// booleans and strings).
#include "platform/RemoteConfig.h"

#include <mutex>
#include <optional>

class LocalRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* FILE_NAME = "remote_config.json";

    SdkTask SetDefaults(const std::map<std::string, ConfigDefault>& defaults) override;
    SdkTask Fetch(double cacheSeconds) override;
    // Takes effect on the main thread in the next frame.
    SdkTask Activate() override;
    FetchInfo Info() const override;
    ConfigValue GetValue(const std::string& key) const override;

    // Makes the next fetch fail with this reason (or be left pending), as a real service may.
    void FailNextFetch(FetchStatus status, FetchFailureReason reason);
    // Forgets defaults, fetched and active values (a fresh install).
    void Reset();

private:
    bool ReadFiles(std::map<std::string, std::string>& values) const;

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _defaults;
    std::map<std::string, std::string> _fetched;
    std::map<std::string, std::string> _active;
    FetchInfo _info;
    bool _hasFetched = false;
    std::optional<std::pair<FetchStatus, FetchFailureReason>> _nextFailure;
};
