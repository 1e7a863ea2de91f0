#pragma once
// The desktop analytics SDK: every event becomes one line of "analytics.jsonl" in the data folder; while
// the device is offline events wait in "analytics_queue.json" and follow once it is back.
#include "platform/Analytics.h"
#include "platform/local/EventOutbox.h"

#include <atomic>
#include <mutex>
#include <thread>

class LocalAnalytics : public Analytics {
public:
    static constexpr const char* FILE_NAME = "analytics.jsonl";
    static constexpr const char* QUEUE_FILE_NAME = "analytics_queue.json";

    LocalAnalytics();
    ~LocalAnalytics() override;

    SdkTask CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) override;
    AnalyticsApp* DefaultApp() override { return &_app; }
    void SetSessionTimeoutSeconds(double seconds) override { _sessionTimeout = seconds; }
    double SessionTimeoutSeconds() const { return _sessionTimeout; }

    void LogEvent(const std::string& name, const std::string& parameter, int64_t value) override;
    void LogEvent(const std::string& name, const std::string& parameter, const std::string& value) override;
    void LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) override;

    // What the next dependency check reports (Available unless a test says otherwise).
    void SetDependencyStatus(DependencyStatus status) { _status = status; }
    // Off: the check's continuation runs on the main thread, for platforms without threads.
    void SetUseWorkerThread(bool use) { _useWorker = use; }
    void RunCallbacksInFrameOrder() override { _useWorker = false; }
    EventOutbox& Outbox() { return _outbox; }

private:
    void JoinWorker();

    AnalyticsApp _app{"[DEFAULT]"};
    std::atomic<double> _sessionTimeout{1800.0};
    std::atomic<DependencyStatus> _status{DependencyStatus::Available};
    bool _useWorker;
    std::thread _worker;
    EventOutbox _outbox{FILE_NAME, QUEUE_FILE_NAME};
};
