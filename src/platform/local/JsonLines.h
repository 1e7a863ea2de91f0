#pragma once
// Appends one JSON object per line to a file of the data folder: the local SDKs' event records.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

class JsonLines {
public:
    // A log this long moves aside to NAME.old before the next record, so two files at most.
    static constexpr uintmax_t MAX_BYTES = 256 * 1024;

    // Safe from any thread. A failed write is logged once per file name and otherwise ignored.
    static void Append(const std::string& fileName, const nlohmann::ordered_json& record);
    // Appends the records in order and flushes; false (logged once per file name) when the write failed.
    // A last line left without its end by a crash is closed first, so a new record never joins it. Never
    // through a link, never into a FIFO or anything but a regular file (that is moved aside first).
    static bool AppendAll(const std::string& fileName, const std::vector<nlohmann::ordered_json>& records);
    // The "id" texts of every whole line of the file; broken lines are skipped.
    // Both files count (the log and its older half), so a record delivered just before a move is still known.
    // Of a file larger than a read may take, its newest 16 MiB count (the ids a queue may still hold).
    static std::set<std::string> Ids(const std::string& fileName);
    // Where a full log moves (NAME.old).
    static std::string OlderPath(const std::string& path);
};
