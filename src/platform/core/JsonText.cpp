/*
 * Wraps JSON parsing so that failure comes back as a discarded value, and measures bracket nesting
 * by scanning the raw text without parsing it.
 */
#include "platform/JsonText.h"

nlohmann::json JsonText::ParseOrDiscarded(const std::string& text) {
    return Parse(text).value_or(nlohmann::json(nlohmann::json::value_t::discarded));
}

bool JsonText::NestsDeeperThan(const std::string& text, int maxDepth) {
    int depth = 0;
    bool inString = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // Skips the escaped character, so an escaped quote does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With maxDepth 1, "[[" returns true at the second bracket.
            if (++depth > maxDepth) return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}
