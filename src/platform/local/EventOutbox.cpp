/*
 * Delivers event records to a local JSON-lines file when the network is reachable, and otherwise
 * keeps them in a queue file that survives a restart. Send, Flush and Waiting take the mutex and
 * load the queue first; the private helpers rely on that. Records carry an id, and delivery skips
 * ids already in the delivered file, so repeating a delivery adds no duplicates. While events
 * wait, a retry posted to the main thread flushes them and posts the next one.
 */
#include "platform/local/EventOutbox.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "platform/Network.h"
#include "platform/UtcTime.h"
#include "platform/local/JsonLines.h"
#include "platform/local/MainThreadQueue.h"

#include <atomic>
#include <cstdio>
#include <random>
#include <set>

namespace {

// Unique across launches and installs: the wall clock, a random number of this run, and a counter.
std::string NewId() {
    static const uint32_t run = std::random_device{}();
    static std::atomic<uint64_t> counter{0};
    char id[64];
    std::snprintf(id, sizeof id, "%llx-%08x-%llx", static_cast<unsigned long long>(UtcTime::NowMs()), run,
                  static_cast<unsigned long long>(++counter));
    return id;
}

} // namespace

EventOutbox::EventOutbox(std::string deliveredFile, std::string queueFile)
    : _deliveredFile(std::move(deliveredFile)), _queueFile(std::move(queueFile)) {}

EventOutbox::~EventOutbox() = default;

bool EventOutbox::Online() {
    return Network::InternetReachability() != NetworkReachability::NotReachable;
}

void EventOutbox::LoadQueue() {
    const std::string path = DataFolder::File(_queueFile);
    if (path == _loadedFrom) return;
    // Set before reading, so a missing or unreadable file is not tried again on each call. The
    // queue is read anew only when the data folder's path changes.
    _loadedFrom = path;
    _waiting.clear();
    std::string problem;
    auto text = Files::ReadOwn(path, &problem, true);
    if (!text) {
        if (problem != "is missing") Log::Info("Event queue " + path + " " + problem);
        return;
    }
    auto parsed = JsonText::Parse<nlohmann::ordered_json>(*text).value_or(nlohmann::ordered_json());
    if (!parsed.is_array()) {
        std::string kept = Files::KeepAsCorrupt(path, *text, true);
        Log::Info("Event queue " + path + " is not a JSON list" + (kept.empty() ? "" : "; kept as " + kept));
        return;
    }
    size_t skipped = 0, repeated = 0;
    std::set<std::string> ids;
    for (auto& record : parsed) {
        // DeliverWaiting reads the id as a string without checking, so entries lacking one must
        // not get in.
        if (!record.is_object() || !record.contains("id") || !record["id"].is_string())
            ++skipped;
        else if (!ids.insert(record["id"].get<std::string>()).second)
            ++repeated; // one event, however often the file names it
        else
            _waiting.push_back(std::move(record));
    }
    if (skipped > 0)
        Log::Info("Event queue " + path + ": " + std::to_string(skipped) + " entries without an id skipped");
    if (repeated > 0)
        Log::Info("Event queue " + path + ": " + std::to_string(repeated) + " repeated ids skipped");
}

bool EventOutbox::SaveQueue() {
    const std::string path = DataFolder::File(_queueFile);
    if (_waiting.empty()) return !Files::Exists(path) || Files::Delete(path);
    nlohmann::ordered_json list = _waiting;
    // The replace handler keeps invalid UTF-8 in a record from throwing and losing the save.
    return Files::WriteAtomic(path, list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
}

int EventOutbox::DeliverWaiting() {
    if (_waiting.empty()) return 0;
    // If the app stopped after the append but before the queue file was cleared, the same records
    // load again; their ids are found here and they are not appended twice.
    std::set<std::string> held = JsonLines::Ids(_deliveredFile);
    std::vector<nlohmann::ordered_json> fresh;
    for (const auto& record : _waiting)
        if (held.insert(record["id"].get<std::string>()).second) fresh.push_back(record);
    // A failed append leaves the whole queue waiting for a later attempt.
    if (!fresh.empty() && !JsonLines::AppendAll(_deliveredFile, fresh)) return 0;
    _waiting.clear();
    SaveQueue();
    return static_cast<int>(fresh.size());
}

void EventOutbox::Send(nlohmann::ordered_json record) {
    // The id is fixed before the first attempt, so later retries can recognise the same event.
    if (!record.contains("id")) record["id"] = NewId();
    Lock lock(_mutex);
    LoadQueue();
    if (Online()) {
        DeliverWaiting();
        // A new event is appended directly only once nothing older waits, which keeps the order of
        // sending.
        if (_waiting.empty() && JsonLines::AppendAll(_deliveredFile, {record})) return;
    }
    if (_waiting.size() >= MAX_WAITING) {
        // At the limit the oldest event makes room for the new one; the log mentions it once per
        // outbox.
        _waiting.erase(_waiting.begin());
        if (!_droppedLogged) Log::Info("Event queue " + _queueFile + " is full; the oldest events are dropped");
        _droppedLogged = true;
    }
    _waiting.push_back(std::move(record));
    SaveQueue();
    ScheduleRetry();
}

int EventOutbox::Flush() {
    Lock lock(_mutex);
    LoadQueue();
    if (!Online()) return 0;
    return DeliverWaiting();
}

size_t EventOutbox::Waiting() {
    Lock lock(_mutex);
    LoadQueue();
    return _waiting.size();
}

// A retry posted less than two periods ago is still on its way (a test that empties the main-thread
// queue loses it, so this is a time, not a flag).
void EventOutbox::ScheduleRetry() {
    // Both callers hold _mutex, which guards _retryPostedAt.
    const auto now = std::chrono::steady_clock::now();
    if (now - _retryPostedAt < std::chrono::duration<double>(2 * RETRY_SECONDS)) return;
    _retryPostedAt = now;
    std::weak_ptr<int> alive = _alive;
    MainThreadQueue::Post(
        [this, alive] {
            // Keeps a retry that outlives the outbox from touching this.
            if (!alive.lock()) return;
            Flush();
            bool waiting = Waiting() > 0;
            {
                Lock lock(_mutex);
                // Only one period has passed since posting, less than the two ScheduleRetry asks
                // for, so without this the next retry would be refused.
                _retryPostedAt = {};
                if (waiting) ScheduleRetry();
            }
        },
        RETRY_SECONDS);
}
