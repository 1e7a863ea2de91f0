#pragma once
// JSON files in the data folder, by file name (nlohmann-json).
#include "platform/JsonText.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Ordered: a saved file keeps its keys in the order the record declares them.
using Json = nlohmann::ordered_json;

class JsonFile {
public:
    static bool Exists(const std::string& name);
    // The parsed file; none when missing. A file that does not parse or is refused (no regular file, a
    // link, too large) is logged in one line and reads as none; one that does not parse (or nests deeper
    // than JsonText::MAX_DEPTH) is kept as NAME.corrupt, one that is refused is moved there unread.
    static std::optional<Json> Read(const std::string& name);
    // Compact text (no spaces), written atomically.
    static bool Write(const std::string& name, const Json& value);
    static bool WriteText(const std::string& name, const std::string& text);
    static bool Delete(const std::string& name);
    // JsonText::Parse into the ordered kind the saved files use.
    static std::optional<Json> Parse(const std::string& text) { return JsonText::Parse<Json>(text); }
};
