#pragma once
// The way a local SDK's events reach its service (a JSON-lines file of the data folder), as a phone SDK
// does it: while the device is offline, events wait in a queue file of the data folder, rewritten
// atomically on every change, and once the network is back they are delivered in order. Every record
// carries an "id"; a delivery skips the ids the service already holds, so a crash between delivering
// and clearing the queue sends nothing twice, and a crash at any other point loses nothing.
#include <nlohmann/json.hpp>

#include <chrono>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class EventOutbox {
public:
    // At most this many events wait; beyond it the oldest is dropped with one log line.
    static constexpr size_t MAX_WAITING = 1000;
    // While events wait, delivery is tried again this often (real time), on the main thread.
    static constexpr double RETRY_SECONDS = 1.0;

    EventOutbox(std::string deliveredFile, std::string queueFile);
    ~EventOutbox();

    // Delivers the record, after whatever waits, or queues it while offline. Safe from any thread.
    void Send(nlohmann::ordered_json record);
    // Delivers what waits when the network is up; returns how many records were delivered.
    int Flush();
    // The events waiting for the network (read from the data folder's queue file on first use).
    size_t Waiting();

private:
    using Lock = std::lock_guard<std::mutex>;

    void LoadQueue();
    bool SaveQueue();
    int DeliverWaiting();
    void ScheduleRetry();
    static bool Online();

    std::string _deliveredFile;
    std::string _queueFile;
    std::mutex _mutex;
    std::string _loadedFrom; // the queue file's path when it was read: a new data folder reads again
    std::vector<nlohmann::ordered_json> _waiting;
    bool _droppedLogged = false;
    std::chrono::steady_clock::time_point _retryPostedAt{};
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};
