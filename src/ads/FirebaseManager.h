#pragma once
// Connects the game to analytics and remote configuration: checks the SDKs at start-up, registers the
// remote defaults, fetches, and copies the ad and rating settings into the preference store, where the
// ad gateway reads them. Also sends the level events.
#include "platform/Analytics.h"
#include "platform/Component.h"
#include "platform/SdkTask.h"

#include <memory>
#include <mutex>
#include <string>

struct ConfigValue;

class FirebaseManager : public Component {
public:
    // The first one created; it survives scene changes.
    static FirebaseManager* Instance;
    // Set by a dependency check that found the SDKs available.
    AnalyticsApp* app = nullptr;

    // Copies "ads_interval" and "resume_ads" from remote configuration into the preference store.
    void FetchDataConfig();
    // Copies "rating_popup" into the preference store.
    void FetchDataRateConfig();
    // A level starts: "start_level_" and the level padded to three digits.
    static void StartLevelEvent(int level);
    // A level is won: "win_level_" and the level padded to three digits.
    static void WinLevelEvent(int level);
    // A log line, then the analytics event `parameter` with the int parameter "event".
    static void LogEvent(const std::string& parameter, const std::string& message, int value);
    // The analytics event `parameter` with one text parameter named `message`.
    static void LogEvent(const std::string& parameter, const std::string& message, const std::string& value);
    void FetchRemoteData();
    // Starts a fetch; the returned task completes after its result was handled on the main thread.
    SdkTask FetchDataAsync();
    // The start-up dependency check; it completes once its continuation has run.
    const SdkTask& DependencyCheck() const { return _dependencyCheck; }

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    // Worker-thread continuations check it under its lock, so none runs into a destroyed manager.
    struct Life {
        std::mutex mutex;
        bool alive = true;
    };

    void InitFirebase();
    void FetchComplete(const SdkTask& task);
    static std::string GetLevelString(int index);
    static int ToInt32(int64_t value, const char* key);
    static bool KnowsNothingOf(const ConfigValue& value);

    std::shared_ptr<Life> _life = std::make_shared<Life>();
    SdkTask _dependencyCheck;
};
