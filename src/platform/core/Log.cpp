#include "platform/Log.h"

#include <cstdio>
#include <mutex>
#include <utility>
#include <vector>

namespace {
struct LogState {
    // Recursive: a sink may itself log (the autoplay report does), and the analytics worker logs too.
    std::recursive_mutex mutex;
    std::FILE* file = nullptr;
    bool quiet = false;
    int nextSinkId = 1;
    std::vector<std::pair<int, std::function<void(const std::string&)>>> sinks;
};

LogState& State() {
    static LogState state;
    return state;
}
} // namespace

void Log::Info(std::string_view message) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (!s.quiet) {
        std::fwrite(message.data(), 1, message.size(), stderr);
        std::fputc('\n', stderr);
    }
    if (s.file) {
        std::fwrite(message.data(), 1, message.size(), s.file);
        std::fputc('\n', s.file);
        // A crash right after the line must not lose it.
        std::fflush(s.file);
    }
    if (s.sinks.empty()) return;
    std::string text(message);
    // By index: a sink may remove itself while it runs.
    for (size_t i = 0; i < s.sinks.size(); ++i) {
        auto sink = s.sinks[i].second; // a copy, so removing itself does not pull it from under us
        sink(text);
    }
}

void Log::SetFile(const std::string& path) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    if (s.file) std::fclose(s.file);
    s.file = nullptr;
    if (path.empty()) return;
    s.file = std::fopen(path.c_str(), "a");
    if (!s.file) {
        bool quiet = s.quiet;
        s.quiet = false;
        Info("Could not open the log file " + path);
        s.quiet = quiet;
    }
}

void Log::SetQuiet(bool quiet) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    s.quiet = quiet;
}

int Log::AddSink(std::function<void(const std::string&)> sink) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    int id = s.nextSinkId++;
    s.sinks.emplace_back(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    LogState& s = State();
    std::lock_guard<std::recursive_mutex> lock(s.mutex);
    for (auto it = s.sinks.begin(); it != s.sinks.end(); ++it) {
        if (it->first == id) {
            s.sinks.erase(it);
            return;
        }
    }
}
