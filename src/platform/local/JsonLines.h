#pragma once
// Appends one JSON object per line to a file of the data folder: the local SDKs' event records.
#include <nlohmann/json.hpp>

#include <string>

class JsonLines {
public:
    // Safe from any thread. A failed write is logged once per file name and otherwise ignored.
    static void Append(const std::string& fileName, const nlohmann::ordered_json& record);
};
