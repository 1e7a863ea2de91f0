/*
 * Reads typed values from parsed JSON by checking in turn that the outer value is an object, that
 * the key exists and that the type fits. The getters write to out only after all checks pass, so a
 * failed read keeps the caller's default and several reads can be chained with &&.
 */
#include "game/JsonFields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

std::optional<Json> JsonFields::Parse(const std::string& text) {
    return JsonFile::Parse(text);
}

bool JsonFields::GetInt(const Json& object, const char* key, int& out) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    return it != object.end() && AsInt(*it, out);
}

bool JsonFields::AsInt(const Json& value, int& out) {
    std::optional<int> v =
        JsonText::WholeWithin(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (v) out = *v;
    return v.has_value();
}

std::string JsonFields::Describe(const Json& object, const char* key) {
    if (!object.is_object()) return "has no object around it";
    auto it = object.find(key);
    if (it == object.end()) return "is missing";
    // The replace handler substitutes invalid UTF-8; the strict default would throw while a log
    // line is being built.
    std::string text = it->dump(-1, ' ', false, Json::error_handler_t::replace);
    // A 41-byte text becomes 37 bytes plus three dots, while one of 40 stays whole.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return "is " + text;
}

bool JsonFields::GetBool(const Json& object, const char* key, bool& out) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_boolean()) return false;
    out = it->get<bool>();
    return true;
}

bool JsonFields::GetFloat(const Json& object, const char* key, float& out) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_number()) return false;
    double v = it->get<double>();
    // Checked as a double before narrowing: 1e39 is finite here but beyond a float's maximum of
    // about 3.4e38.
    if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(v);
    return true;
}

bool JsonFields::GetString(const Json& object, const char* key, std::string& out) {
    if (!object.is_object()) return false;
    auto it = object.find(key);
    if (it == object.end() || !it->is_string()) return false;
    out = it->get<std::string>();
    return true;
}

const Json* JsonFields::GetArray(const Json& object, const char* key) {
    if (!object.is_object()) return nullptr;
    auto it = object.find(key);
    if (it == object.end() || !it->is_array()) return nullptr;
    return &*it;
}

double JsonFields::ShortestDouble(float value) {
    if (!std::isfinite(value)) return 0.0;
    char text[32];
    // Adds a significant digit until the text reads back as the same float: 0.26f fails as 0.3 and
    // stops at 0.26. Nine digits are enough for every finite 32-bit float.
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}
