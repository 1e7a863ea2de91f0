#pragma once
// The one bounded way to parse JSON text from outside (content, saved files, settings).
#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class JsonText {
public:
    // Deeper than any file the game writes or ships; deeper text is refused before it is parsed, so no
    // later copy, comparison or write of what was kept can run out of stack.
    static constexpr int MAX_DEPTH = 64;

    // True when arrays and objects nest deeper than maxDepth (brackets inside strings do not count).
    static bool NestsDeeperThan(const std::string& text, int maxDepth);
    // Parses without exceptions (a web build may not catch them); none when the text is no JSON or
    // nests deeper than MAX_DEPTH.
    template <class J = nlohmann::json> static std::optional<J> Parse(const std::string& text) {
        if (NestsDeeperThan(text, MAX_DEPTH)) return std::nullopt;
        J value = J::parse(text, nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    }
    // Parse, with a discarded value (is_discarded()) for none.
    static nlohmann::json ParseOrDiscarded(const std::string& text);
};
