/*
 * Plays a remote config service out of local JSON files. Values pass through three maps:
 * SetDefaults fills the defaults, Fetch reads the files into the fetched set, and Activate copies
 * that set to the active one, which GetValue prefers over the defaults. A fetch therefore changes
 * nothing the game reads until it is activated. The fetched and active sets are also kept in a
 * cache file, which LoadCache brings back on first use. One mutex guards all of this state.
 */
#include "platform/local/LocalRemoteConfig.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/UtcTime.h"
#include "platform/local/MainThreadQueue.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>

namespace {

// Not owned: whoever installs a config keeps it alive while it is installed. Null means the
// built-in local one serves.
RemoteConfig* installed = nullptr;
constexpr int64_t THROTTLE_MS = 60 * 1000;

// Defaults are stored as text like fetched values, so one set of conversions in ConfigValue serves
// both. Doubles go through the JSON writer, which gives 0.5 as "0.5" where std::to_string would
// give "0.500000".
std::string TextOf(const ConfigDefault& value) {
    struct {
        std::string operator()(int64_t v) const { return std::to_string(v); }
        std::string operator()(double v) const { return nlohmann::json(v).dump(); }
        std::string operator()(bool v) const { return v ? "true" : "false"; }
        std::string operator()(const std::string& v) const { return v; }
    } visitor;
    return std::visit(visitor, value);
}

// Reads one file's flat object into values; false (and one log line) when it is not one. The data
// folder's file is one of the game's own: a link in its place is refused.
bool ReadInto(const std::string& path, std::map<std::string, std::string>& values, bool own) {
    std::string problem;
    auto text = own ? Files::ReadOwn(path, &problem) : Files::ReadText(path, &problem);
    if (!text) {
        // A missing file is the usual case; anything else in its place is named.
        if (problem != "is missing") Log::Info("Remote config file " + path + " " + problem + "; ignored");
        return false;
    }
    nlohmann::json parsed = JsonText::ParseOrDiscarded(*text);
    if (!parsed.is_object()) {
        Log::Info("Remote config file " + path + " is not a JSON object; ignored");
        return false;
    }
    // Entries are written over what the map already holds, so a file read later wins key by key.
    for (auto it = parsed.begin(); it != parsed.end(); ++it) {
        const auto& v = it.value();
        if (v.is_string())
            values[it.key()] = v.get<std::string>();
        else if (v.is_boolean() || v.is_number())
            values[it.key()] = v.dump();
        else
            Log::Info("Remote config file " + path + ": \"" + it.key() + "\" is no number, boolean or text");
    }
    return true;
}

// A flat object of texts into values; entries of another kind are skipped.
void TextsInto(const nlohmann::json& object, std::map<std::string, std::string>& values) {
    if (!object.is_object()) return;
    for (auto it = object.begin(); it != object.end(); ++it)
        if (it.value().is_string()) values[it.key()] = it.value().get<std::string>();
}

std::string Lower(std::string s) {
    // The unsigned char matters: std::tolower is undefined for negative values, which a plain char
    // can hold for bytes above 127.
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return std::tolower(c); });
    return s;
}

} // namespace

RemoteConfig& RemoteConfig::Get() {
    static LocalRemoteConfig local;
    return installed ? *installed : local;
}

void RemoteConfig::Install(RemoteConfig* config) {
    installed = config;
}

// Tries a whole number first, then a real one cut towards zero: "42" gives 42, "3.7" gives 3 and
// "1e3" gives 1000. Text with anything left over, such as "12abc", gives 0.
int64_t ConfigValue::LongValue() const {
    if (text.empty()) return 0;
    char* end = nullptr;
    errno = 0;
    long long whole = std::strtoll(text.c_str(), &end, 10);
    // The whole text was digits. A number too large for 64 bits has already been clamped to the
    // nearest limit by strtoll.
    if (*end == '\0') return static_cast<int64_t>(whole);
    double real = std::strtod(text.c_str(), &end);
    if (*end != '\0' || real != real) return 0;
    // Casting a double outside the int64 range is undefined, so values near the limits, about
    // 9.22e18, are clamped before the cast. NaN has already been turned away by the comparison
    // with itself.
    if (real >= 9.2e18) return INT64_MAX;
    if (real <= -9.2e18) return INT64_MIN;
    return static_cast<int64_t>(real);
}

// Case does not matter, but surrounding spaces do. Any other text, the empty one included, is
// false.
bool ConfigValue::BooleanValue() const {
    const std::string t = Lower(text);
    return t == "1" || t == "true" || t == "t" || t == "yes" || t == "y" || t == "on";
}

// The caller must hold _mutex, which is not recursive, so this must not lock it again. It costs
// one path comparison once the file has been read, and reads again when the data folder changes.
void LocalRemoteConfig::LoadCache() const {
    const std::string path = DataFolder::File(CACHE_FILE_NAME);
    if (path == _cacheLoadedFrom) return;
    // Noted before the read, so a missing or broken cache is tried and logged once, not on every
    // GetValue.
    _cacheLoadedFrom = path;
    std::string problem;
    auto text = Files::ReadOwn(path, &problem, true);
    if (!text) {
        if (problem != "is missing") Log::Info("Remote config cache " + path + " " + problem);
        return;
    }
    nlohmann::json cache = JsonText::ParseOrDiscarded(*text);
    if (!cache.is_object()) {
        Log::Info("Remote config cache " + path + " does not parse; the defaults serve until the next fetch");
        return;
    }
    std::map<std::string, std::string> fetched, active;
    TextsInto(cache.value("fetched", nlohmann::json()), fetched);
    TextsInto(cache.value("active", nlohmann::json()), active);
    // What this run already fetched or activated is newer than the file.
    if (!_hasFetched && !fetched.empty()) {
        _fetched = std::move(fetched);
        _hasFetched = true;
        auto time = cache.find("fetchTimeMs");
        // The time is taken only together with the fetched values it belongs to.
        if (time != cache.end() && time->is_number_integer()) _info.fetchTimeMs = time->get<int64_t>();
    }
    if (_active.empty()) _active = std::move(active);
}

// Called with _mutex held. Both sets are written, so values fetched but not yet activated survive
// a restart.
void LocalRemoteConfig::SaveCache() const {
    nlohmann::json cache = {{"fetchTimeMs", _info.fetchTimeMs}, {"fetched", _fetched}, {"active", _active}};
    Files::WriteAtomic(DataFolder::File(CACHE_FILE_NAME),
                       cache.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

SdkTask LocalRemoteConfig::SetDefaults(const std::map<std::string, ConfigDefault>& defaults) {
    std::lock_guard<std::mutex> lock(_mutex);
    for (const auto& [key, value] : defaults)
        _defaults[key] = TextOf(value);
    return SdkTask::Completed();
}

// The data folder is read second, so its values override the content folder's: {"a":1,"b":2} with
// {"b":3} on top gives a as "1" and b as "3". Both reads are done before the results are combined,
// since a short-circuiting "or" of the calls would skip the second file.
bool LocalRemoteConfig::ReadFiles(std::map<std::string, std::string>& values) const {
    bool content = ReadInto(ContentFolder::File(FILE_NAME), values, false);
    bool data = ReadInto(DataFolder::File(FILE_NAME), values, true);
    return content || data;
}

// The order of the checks counts: a planned failure comes first, then a recent enough success, and
// only then the network, so fresh values are served even offline. Each failing path leaves the
// fetched values as they were.
SdkTask LocalRemoteConfig::Fetch(double cacheSeconds) {
    const int64_t now = UtcTime::NowMs();
    std::lock_guard<std::mutex> lock(_mutex);
    LoadCache();
    if (_nextFailure) {
        _info.lastFetchStatus = _nextFailure->first;
        _info.lastFetchFailureReason = _nextFailure->second;
        if (_nextFailure->second == FetchFailureReason::Throttled)
            _info.throttledEndTimeMs = now + THROTTLE_MS;
        // A planned failure is used up by one fetch.
        _nextFailure.reset();
        return SdkTask::Completed(_info.lastFetchStatus == FetchStatus::Failure);
    }
    // With cacheSeconds at 3600, a success less than 3,600,000 ms old is reused. At 0 the age is
    // not below the limit, so the files are read again.
    if (_hasFetched && _info.lastFetchStatus == FetchStatus::Success &&
        now - _info.fetchTimeMs < static_cast<int64_t>(cacheSeconds * 1000.0))
        return SdkTask::Completed();
    if (Network::InternetReachability() == NetworkReachability::NotReachable) {
        Log::Info("Remote config: the device is offline; the last fetched values stay");
        _info.lastFetchStatus = FetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Error;
        return SdkTask::Completed(true);
    }
    std::map<std::string, std::string> values;
    if (!ReadFiles(values)) {
        Log::Info(std::string("Remote config: no readable ") + FILE_NAME + " in the content or data folder");
        _info.lastFetchStatus = FetchStatus::Failure;
        _info.lastFetchFailureReason = FetchFailureReason::Error;
        return SdkTask::Completed(true);
    }
    // The whole set is replaced, so a key removed from the files is gone after the next
    // activation.
    _fetched = std::move(values);
    _hasFetched = true;
    _info.lastFetchStatus = FetchStatus::Success;
    _info.fetchTimeMs = now;
    SaveCache();
    return SdkTask::Completed();
}

SdkTask LocalRemoteConfig::Activate() {
    // Like the real service, activation completes later, not inside this call.
    SdkTask task;
    // What gets activated is whatever is fetched when the queue runs this, including a fetch made
    // after Activate was called.
    MainThreadQueue::Post([this, task] {
        {
            std::lock_guard<std::mutex> lock(_mutex);
            LoadCache();
            // Without any fetch the active values stay. The fetched set is copied, not moved, so
            // activating twice gives the same result.
            if (_hasFetched) {
                _active = _fetched;
                SaveCache();
            }
        }
        // Completed after the inner block has released the mutex, so code that runs on completion
        // can call GetValue without deadlocking.
        task.Complete();
    });
    return task;
}

FetchInfo LocalRemoteConfig::Info() const {
    std::lock_guard<std::mutex> lock(_mutex);
    LoadCache();
    return _info;
}

// A key in neither map gives a default-constructed ConfigValue.
ConfigValue LocalRemoteConfig::GetValue(const std::string& key) const {
    std::lock_guard<std::mutex> lock(_mutex);
    LoadCache();
    if (auto it = _active.find(key); it != _active.end()) return {ValueSource::RemoteValue, it->second};
    if (auto it = _defaults.find(key); it != _defaults.end()) return {ValueSource::DefaultValue, it->second};
    return {};
}

void LocalRemoteConfig::FailNextFetch(FetchStatus status, FetchFailureReason reason) {
    std::lock_guard<std::mutex> lock(_mutex);
    _nextFailure = std::make_pair(status, reason);
}

// Clears memory only and leaves the cache file alone. With the remembered path emptied, the next
// call that needs the cache reads the file again.
void LocalRemoteConfig::Reset() {
    std::lock_guard<std::mutex> lock(_mutex);
    _defaults.clear();
    _fetched.clear();
    _active.clear();
    _info = FetchInfo{};
    _hasFetched = false;
    _nextFailure.reset();
    _cacheLoadedFrom.clear();
}
