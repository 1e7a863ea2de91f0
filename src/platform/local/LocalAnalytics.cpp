/*
 * Turns each event into a JSON record and hands it to the outbox, which takes care of storing it.
 * Also chooses the process-wide Analytics instance and answers the dependency check with a preset
 * status, on a worker thread or through the main thread queue.
 */
#include "platform/local/LocalAnalytics.h"

#include "platform/UtcTime.h"
#include "platform/local/MainThreadQueue.h"

namespace {

// Not owned: nothing here deletes it, so it must outlive its use. Installing null brings the
// built-in instance back.
Analytics* installed = nullptr;

// ordered_json keeps insertion order, so each record has name, time and params in that sequence.
nlohmann::ordered_json Record(const std::string& name) {
    nlohmann::ordered_json record;
    record["name"] = name;
    record["time"] = UtcTime::Format(UtcTime::NowMs());
    record["params"] = nlohmann::ordered_json::object();
    return record;
}

void SetParameter(nlohmann::ordered_json& params, const AnalyticsParameter& p) {
    // Stores the variant's actual type, so numbers stay JSON numbers. A repeated parameter name
    // overwrites the earlier value.
    std::visit([&](const auto& v) { params[p.name] = v; }, p.value);
}

} // namespace

Analytics& Analytics::Get() {
    static LocalAnalytics local;
    return installed ? *installed : local;
}

void Analytics::Install(Analytics* analytics) {
    installed = analytics;
}

const char* DependencyStatusName(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    // Reached only by a value outside the enumerators.
    return "UnavailableOther";
}

LocalAnalytics::LocalAnalytics() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    _useWorker = false;
#else
    _useWorker = true;
#endif
}

LocalAnalytics::~LocalAnalytics() {
    // Destroying a std::thread that is still joinable would terminate the program.
    JoinWorker();
}

void LocalAnalytics::JoinWorker() {
    if (_worker.joinable()) _worker.join();
}

SdkTask LocalAnalytics::CheckAndFixDependencies(std::function<void(DependencyStatus)> continuation) {
    SdkTask task;
    // Copied now, so a later SetDependencyStatus does not alter a check already started.
    DependencyStatus status = _status;
    auto run = [task, status, continuation = std::move(continuation)] {
        if (continuation) continuation(status);
        task.Complete();
    };
    // Done on the calling thread because a Post from the worker does not attach the queue itself.
    MainThreadQueue::AttachToEngine();
    if (!_useWorker) {
        MainThreadQueue::Post(run);
        return task;
    }
    // Assigning over a joinable thread would terminate the program. A second check therefore
    // blocks until the first one's continuation has returned.
    JoinWorker();
    _worker = std::thread(run);
    return task;
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter, int64_t value) {
    auto record = Record(name);
    record["params"][parameter] = value;
    _outbox.Send(std::move(record));
}

void LocalAnalytics::LogEvent(const std::string& name, const std::string& parameter,
                              const std::string& value) {
    auto record = Record(name);
    record["params"][parameter] = value;
    _outbox.Send(std::move(record));
}

void LocalAnalytics::LogEvent(const std::string& name, const std::vector<AnalyticsParameter>& parameters) {
    auto record = Record(name);
    for (const auto& p : parameters)
        SetParameter(record["params"], p);
    _outbox.Send(std::move(record));
}
