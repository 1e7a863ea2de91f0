#pragma once
// The desktop remote configuration: a fetch reads "remote_config.json" from the content folder, with
// the data folder's file of the same name overriding it key by key (one flat JSON object of numbers,
// booleans and strings). Like the phone SDK, the last fetched and activated values are kept in
// "remote_config_cache.json" of the data folder and are the active ones from the next launch on; a fetch
// while the device is offline fails and keeps them.
#include "platform/RemoteConfig.h"

#include <mutex>
#include <optional>

class LocalRemoteConfig : public RemoteConfig {
public:
    static constexpr const char* FILE_NAME = "remote_config.json";
    static constexpr const char* CACHE_FILE_NAME = "remote_config_cache.json";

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
    // Under _mutex: reads the cache once per data folder; writes it after a fetch or an activation.
    void LoadCache() const;
    void SaveCache() const;

    mutable std::mutex _mutex;
    std::map<std::string, std::string> _defaults;
    mutable std::map<std::string, std::string> _fetched;
    mutable std::map<std::string, std::string> _active;
    mutable FetchInfo _info;
    mutable bool _hasFetched = false;
    mutable std::string _cacheLoadedFrom;
    std::optional<std::pair<FetchStatus, FetchFailureReason>> _nextFailure;
};
