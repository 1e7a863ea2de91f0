#pragma once
// JSON files in the data folder, by file name (nlohmann-json), and the one bounded way to parse JSON text.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Ordered: a saved file keeps its keys in the order the record declares them.
using Json = nlohmann::ordered_json;

class JsonFile {
public:
    // Deeper than any file the game writes or ships; deeper text is refused before it is parsed, so no
    // later copy, comparison or write of what was kept can run out of stack.
    static constexpr int MAX_DEPTH = 64;

    static bool Exists(const std::string& name);
    // The parsed file; none when missing. A file that does not parse (or cannot be read: no regular
    // file, too large) is logged in one line; one that does not parse is kept as NAME.corrupt and reads
    // as none.
    static std::optional<Json> Read(const std::string& name);
    // Compact text (no spaces), written atomically.
    static bool Write(const std::string& name, const Json& value);
    static bool WriteText(const std::string& name, const std::string& text);
    static bool Delete(const std::string& name);

    // Parses without exceptions (a web build may not catch them); none when the text is no JSON or nests
    // deeper than MAX_DEPTH.
    static std::optional<Json> Parse(const std::string& text);
    static std::optional<nlohmann::json> ParsePlain(const std::string& text);
    // True when arrays and objects nest deeper than maxDepth (strings are skipped properly).
    static bool NestsDeeperThan(const std::string& text, int maxDepth);
};
