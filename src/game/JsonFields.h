#pragma once
// Typed reads of JSON object fields that refuse a wrong shape instead of throwing, and the float text
// that the saved files use.
#include "platform/JsonFile.h"

#include <optional>
#include <string>

class JsonFields {
public:
    // The parsed text; none when it is not JSON.
    static std::optional<Json> Parse(const std::string& text);
    // A 32-bit int field; false when absent, not a whole number or out of range. A whole number written
    // with a fraction part (12.0, as other JSON writers do) is still that number.
    static bool GetInt(const Json& object, const char* key, int& out);
    // The same for a value that is no field.
    static bool AsInt(const Json& value, int& out);
    static bool GetBool(const Json& object, const char* key, bool& out);
    // Any JSON number that fits a 32-bit float.
    static bool GetFloat(const Json& object, const char* key, float& out);
    static bool GetString(const Json& object, const char* key, std::string& out);
    // What a field holds, for a log line: "is missing" or "is VALUE" (cut short when long).
    static std::string Describe(const Json& object, const char* key);
    // The array field, or null when absent or not an array.
    static const Json* GetArray(const Json& object, const char* key);
    // The value as the double whose shortest text is the float's shortest text (50 -> 50.0,
    // 33.333336f -> 33.333336), so a JSON writer prints it short and it reads back as the same float.
    static double ShortestDouble(float value);
};
