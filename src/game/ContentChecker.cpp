/*
 * Runs the registered checks over a content folder and gathers their faults in one list, so a
 * fault in one check does not keep the others from running. Each check is handed the checker
 * itself and uses its readers and lookups. The readers report their own failures, so a check that
 * gets no value can simply stop.
 */
#include "game/ContentChecker.h"

#include "platform/DataFolder.h"
#include "platform/Files.h"
#include "platform/JsonText.h"
#include "platform/SpriteAtlas.h"

#include <filesystem>
#include <system_error>

ContentChecker::ContentChecker(std::string contentDir) : _dir(std::move(contentDir)) {}

// Defined here, where SpriteAtlas is a complete type; the header only declares it, and unique_ptr
// needs the full type to delete it.
ContentChecker::~ContentChecker() = default;

std::string ContentChecker::Path(const std::string& relative) const {
    return _dir + "/" + relative;
}

void ContentChecker::Add(std::string name, Check check) {
    _checks.emplace_back(std::move(name), std::move(check));
}

bool ContentChecker::Run() {
    for (auto& [name, check] : _checks)
        check(*this);
    return Ok();
}

void ContentChecker::Error(const std::string& file, const std::string& field, const std::string& message) {
    _errors.push_back(file + ": " + field + ": " + message);
}

std::optional<nlohmann::json> ContentChecker::ReadJson(const std::string& relative) {
    std::optional<std::string> text = ReadBytes(relative);
    if (!text) return std::nullopt;
    // Counts files whose bytes were read, including those that then fail to parse. Direct calls of
    // ReadBytes are not counted.
    ++_filesRead;
    // Depth is measured on the raw text, so a file nested too deeply never reaches the parser.
    if (JsonText::NestsDeeperThan(*text, JsonText::MAX_DEPTH)) {
        Error(relative, "(file)", "nests deeper than " + std::to_string(JsonText::MAX_DEPTH) + " levels");
        return std::nullopt;
    }
    auto json = JsonText::ParseOrDiscarded(*text);
    if (json.is_discarded()) {
        Error(relative, "(file)", "is not valid JSON");
        return std::nullopt;
    }
    return json;
}

std::optional<std::string> ContentChecker::ReadBytes(const std::string& relative) {
    if (!ContentFolder::StaysInside(relative)) {
        Error(relative, "(file)", "the name leads outside the content folder");
        return std::nullopt;
    }
    std::string problem;
    auto text = Files::ReadText(Path(relative), &problem);
    if (!text) Error(relative, "(file)", problem);
    return text;
}

// Reports nothing: a missing file or a name leading outside is just false, and the check decides
// whether that is a fault.
bool ContentChecker::FileExists(const std::string& relative) const {
    std::error_code ec;
    return ContentFolder::StaysInside(relative) && std::filesystem::is_regular_file(Path(relative), ec);
}

// The extension includes its dot. Subfolders are dropped, so a/zap.json and b/zap.json give one
// "zap"; a missing folder gives an empty set.
std::set<std::string> ContentChecker::Stems(const std::string& folder, const std::string& extension) const {
    std::set<std::string> names;
    std::error_code ec;
    std::filesystem::recursive_directory_iterator it(Path(folder), ec), end;
    for (; !ec && it != end; it.increment(ec))
        if (it->is_regular_file(ec) && it->path().extension() == extension)
            names.insert(it->path().stem().string());
    return names;
}

bool ContentChecker::SoundExists(const std::string& name) const {
    return FileExists("sounds/" + name + ".wav");
}

bool ContentChecker::UnitLookExists(const std::string& name) const {
    return Stems("units", ".json").count(name) > 0;
}

bool ContentChecker::UnitLooksAuthored() const {
    return !Stems("units", ".json").empty();
}

bool ContentChecker::SpriteExists(const std::string& name) {
    // The pointer is set before loading, so an unreadable index is reported once and not again for
    // each sprite asked about.
    if (!_atlas) {
        _atlas = std::make_unique<SpriteAtlas>();
        if (!_atlas->LoadIndex(Path("ui/atlas.json")))
            Error("ui/atlas.json", "(file)", "the sprite index cannot be read");
    }
    return _atlas->Has(name);
}
