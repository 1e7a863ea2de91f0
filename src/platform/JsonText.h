#pragma once
// The one bounded way to parse JSON text from outside (content, saved files, settings).
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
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

    // A JSON number as a whole number in [lowest, highest]: 12 and 12.0 are 12; none for anything
    // else (a fraction, out of range, not a number). Compared before any conversion, so no number from
    // a file reaches an undefined cast.
    template <class J> static std::optional<int> WholeWithin(const J& value, int lowest, int highest) {
        if (value.is_number_unsigned()) {
            auto u = value.template get<uint64_t>();
            if (highest < 0 || u > static_cast<uint64_t>(highest) || static_cast<int64_t>(u) < lowest)
                return std::nullopt;
            return static_cast<int>(u);
        }
        if (value.is_number_integer()) {
            auto i = value.template get<int64_t>();
            if (i < lowest || i > highest) return std::nullopt;
            return static_cast<int>(i);
        }
        if (!value.is_number_float()) return std::nullopt;
        double v = value.template get<double>();
        // NaN fails both comparisons; a value in range converts exactly when it has no fraction.
        if (!(v >= lowest && v <= highest) || v != std::floor(v)) return std::nullopt;
        return static_cast<int>(v);
    }
    // A JSON number as a float no further than limit from 0; none for anything else (1e300 does not
    // quietly become infinity).
    template <class J> static std::optional<float> FloatWithin(const J& value, double limit) {
        if (!value.is_number()) return std::nullopt;
        double v = value.template get<double>();
        if (!(v >= -limit && v <= limit)) return std::nullopt;
        return static_cast<float>(v);
    }
};
