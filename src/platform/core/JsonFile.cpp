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
    std::optional<std::string> text = Files::ReadText(path);
    if (!text) {
        Log::Info("Could not read " + path);
        return std::nullopt;
    }
    // No exceptions: a web build may not catch them.
    Json value = Json::parse(*text, nullptr, false);
    if (value.is_discarded()) {
        Log::Info("Corrupt JSON file " + path + " (" + std::to_string(text->size()) + " bytes), kept as " +
                  path + ".corrupt");
        Files::KeepAsCorrupt(path);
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
