#pragma once
// JSON files in the data folder, by file name (nlohmann-json).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Ordered: a saved file keeps its keys in the order the record declares them.
using Json = nlohmann::ordered_json;

class JsonFile {
public:
    static bool Exists(const std::string& name);
    // The parsed file; none when missing. A file that does not parse is logged, kept as NAME.corrupt
    // and reads as none.
    static std::optional<Json> Read(const std::string& name);
    // Compact text (no spaces), written atomically.
    static bool Write(const std::string& name, const Json& value);
    static bool WriteText(const std::string& name, const std::string& text);
    static bool Delete(const std::string& name);
};
