#pragma once
// The information log: one line per message, to standard error and, when asked, to a file.
#include <functional>
#include <string>
#include <string_view>

class Log {
public:
    // Writes one line.
    static void Info(std::string_view message);
    // Also appends every line to this file (empty path: stop).
    static void SetFile(const std::string& path);
    // Silences standard error (tests and benchmarks keep their output readable).
    static void SetQuiet(bool quiet);
    // Observers of every line, for tests and the autoplay report; returns an id for RemoveSink.
    static int AddSink(std::function<void(const std::string&)> sink);
    static void RemoveSink(int id);
};
