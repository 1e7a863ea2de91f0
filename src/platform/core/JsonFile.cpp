#include "platform/JsonFile.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/Log.h"

bool JsonFile::Exists(const std::string& name) {
    return Files::Exists(DataFolder::File(name));
}

std::optional<Json> JsonFile::Read(const std::string& name) {
    std::string path = DataFolder::File(name);
    if (!Files::Exists(path)) return std::nullopt;
    std::string problem;
    // Whatever is refused (too large, a link, no regular file) is moved aside before a save replaces it.
    std::optional<std::string> text = Files::ReadOwn(path, &problem, true);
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
