#pragma once
// Appends one JSON object per line to a file of the data folder: the local SDKs' event records.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <string>

class JsonLines {
public:
    // A log this long moves aside to NAME.old before the next record, so two files at most.
    static constexpr uintmax_t MAX_BYTES = 256 * 1024;

    // Safe from any thread. A failed write is logged once per file name and otherwise ignored.
    static void Append(const std::string& fileName, const nlohmann::ordered_json& record);
};
