/*
 * Scans raw JSON text for nesting and size without building values. ShapeOf walks the characters
 * once, counts the values it keeps and notes which stretches of overlong lists and objects to
 * drop; WithoutCuts then copies the text without them. Neither scan checks that the text is valid
 * JSON.
 */
#include "platform/JsonText.h"

#include <vector>

nlohmann::json JsonText::ParseOrDiscarded(const std::string& text) {
    return Parse(text).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
}

// Brackets inside strings do not count. With maxDepth 2, [[1]] passes and [[[1]]] returns true at
// the third bracket.
bool JsonText::NestsDeeperThan(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

namespace {
// The scan's view of one open list or object.
struct Open {
    bool array = false;
    size_t entries = 0;
    size_t lastComma = 0;
};
constexpr size_t NOWHERE = static_cast<size_t>(-1);
} // namespace

JsonText::Shape JsonText::ShapeOf(const std::string& text) {
    Shape shape;
    std::vector<Open> open;
    bool expectValue = true;
    // While the rest of a list or object is cut: how many lists and objects were open, it included.
    size_t cutAt = NOWHERE;
    // Runs for each list value and each object key's colon. The entry after the first MAX_ENTRIES
    // + 1 opens a cut at the comma before it.
    auto countEntry = [&] {
        if (++open.back().entries > MAX_ENTRIES + 1 && cutAt == NOWHERE) {
            cutAt = open.size();
            shape.cuts.emplace_back(open.back().lastComma, text.size());
        }
    };
    auto startValue = [&] {
        if (!expectValue) return;
        // Cleared at the first character, so the second digit of 12 is not counted as another
        // value.
        expectValue = false;
        if (!open.empty() && open.back().array) countEntry();
        if (cutAt == NOWHERE) ++shape.kept;
    };
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
            continue;
        }
        switch (c) {
        case '"':
            inString = true;
            startValue(); // a key leaves expectValue false, so it is no value
            break;
        case '[':
        case '{':
            startValue();
            open.push_back({c == '[', 0, 0});
            if (open.size() > static_cast<size_t>(MAX_DEPTH)) {
                shape.tooDeep = true;
                return shape;
            }
            expectValue = c == '[';
            break;
        case ']':
        case '}':
            // Lists and objects inside a cut are still pushed and popped, so only the close of the
            // cut one matches. The cut stops before that bracket, which stays in the text.
            if (cutAt == open.size()) {
                shape.cuts.back().second = i;
                cutAt = NOWHERE;
            }
            if (!open.empty()) open.pop_back();
            expectValue = false;
            break;
        case ',':
            if (!open.empty()) open.back().lastComma = i;
            expectValue = !open.empty() && open.back().array;
            break;
        case ':':
            if (!open.empty() && !open.back().array) countEntry();
            expectValue = true;
            break;
        case ' ':
        case '\t':
        case '\n':
        case '\r':
            break;
        default:
            startValue(); // a number, true, false or null
        }
    }
    return shape;
}

std::string JsonText::WithoutCuts(const std::string& text, const Shape& shape) {
    std::string kept;
    size_t from = 0;
    // Cuts come in text order and do not overlap, since one is open at a time. A cut from 4 to 8
    // turns [1,2,3,4] into [1,2].
    for (const auto& [begin, end] : shape.cuts) {
        kept.append(text, from, begin - from);
        from = end;
    }
    kept.append(text, from, std::string::npos);
    return kept;
}
