#include "platform/JsonFile.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"

namespace {
template <class J> std::optional<J> ParseBounded(const std::string& text) {
    if (JsonFile::NestsDeeperThan(text, JsonFile::MAX_DEPTH)) return std::nullopt;
    J value = J::parse(text, nullptr, false);
    if (value.is_discarded()) return std::nullopt;
    return value;
}
} // namespace

bool JsonFile::Exists(const std::string& name) {
    return Files::Exists(DataFolder::File(name));
}

std::optional<Json> JsonFile::Read(const std::string& name) {
    std::string path = DataFolder::File(name);
    if (!Files::Exists(path)) return std::nullopt;
    std::string problem;
    std::optional<std::string> text = Files::ReadText(path, &problem);
    if (!text) {
        Log::Info("Could not read " + path + ": " + problem);
        return std::nullopt;
    }
    std::optional<Json> value = Parse(*text);
    if (!value) {
        std::string kept = Files::KeepAsCorrupt(path, *text, true);
        Log::Info("Corrupt JSON file " + path + " (" + std::to_string(text->size()) + " bytes)" +
                  (kept.empty() ? std::string(", left in place") : ", kept as " + kept));
        return std::nullopt;
    }
    return value;
}

bool JsonFile::Write(const std::string& name, const Json& value) {
    // Replace, not throw, on a string that is not UTF-8 (a hand-typed name, say).
    return WriteText(name, value.dump(-1, ' ', false, Json::error_handler_t::replace));
}

bool JsonFile::WriteText(const std::string& name, const std::string& text) {
    return Files::WriteAtomic(DataFolder::File(name), text);
}

bool JsonFile::Delete(const std::string& name) {
    return Files::Delete(DataFolder::File(name));
}

std::optional<Json> JsonFile::Parse(const std::string& text) {
    return ParseBounded<Json>(text);
}

std::optional<nlohmann::json> JsonFile::ParsePlain(const std::string& text) {
    return ParseBounded<nlohmann::json>(text);
}

bool JsonFile::NestsDeeperThan(const std::string& text, int maxDepth) {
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
