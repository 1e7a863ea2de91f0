#pragma once
// The one bounded way to parse JSON text from outside (content, saved files, settings).
#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class JsonText {
public:
    // Deeper than any file the game writes or ships; deeper text is refused before it is parsed, so no
    // later copy, comparison or write of what was kept can run out of stack.
    static constexpr int MAX_DEPTH = 64;

    // Of any one list or object only this many entries are kept, and one more so that a reader's own
    // smaller cap still sees that there were more ("only the first N are read"). Far beyond any list the
    // game ships or writes; it keeps a file under the size cap from taking gigabytes as parsed values.
    static constexpr size_t MAX_ENTRIES = 10000;
    // Values kept in all (after the cap above): text with more is refused whole.
    static constexpr size_t MAX_VALUES = 1000000;

    // What a text holds, from one quick scan that parses nothing (brackets inside strings do not count).
    struct Shape {
        bool tooDeep = false; // arrays and objects nest deeper than MAX_DEPTH
        size_t kept = 0;      // the values that a parse keeps under MAX_ENTRIES
        // The stretches of text that hold the entries beyond MAX_ENTRIES + 1 of a list or object, each
        // from the comma before the first such entry up to the closing bracket: [begin, end).
        std::vector<std::pair<size_t, size_t>> cuts;
    };
    static Shape ShapeOf(const std::string& text);
    // The text without the shape's cuts.
    static std::string WithoutCuts(const std::string& text, const Shape& shape);
    // True when arrays and objects nest deeper than maxDepth (brackets inside strings do not count).
    static bool NestsDeeperThan(const std::string& text, int maxDepth);
    // Parses without exceptions (a web build may not catch them); none when the text is no JSON, nests
    // deeper than MAX_DEPTH or holds more than MAX_VALUES values. Lists and objects keep their first
    // MAX_ENTRIES + 1 entries.
    template <class J = nlohmann::json> static std::optional<J> Parse(const std::string& text) {
        const Shape shape = ShapeOf(text);
        if (shape.tooDeep || shape.kept > MAX_VALUES) return std::nullopt;
        J value = shape.cuts.empty() ? J::parse(text, nullptr, false) : J::parse(WithoutCuts(text, shape), nullptr, false);
        if (value.is_discarded()) return std::nullopt;
        return value;
    }
    // Parse, with a discarded value (is_discarded()) for none.
    static nlohmann::json ParseOrDiscarded(const std::string& text);
    // How many entries of a content list are read: size, or limit when there are more; then what says
    // so ("has more than N entries: only the first N are read") is put in *problem.
    static size_t Capped(size_t size, size_t limit, std::string* problem) {
        if (size <= limit) return size;
        if (problem)
            *problem = "has more than " + std::to_string(limit) + " entries: only the first " +
                       std::to_string(limit) + " are read";
        return limit;
    }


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
