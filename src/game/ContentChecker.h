#pragma once
// Checks the authored content before it ships (zapwell --check-content, and the tests). Every part of
// the game that authors content adds its check with Add, in src/app/ContentCheck.cpp; a check reports
// each fault with the file and the field it found it in.
#include <nlohmann/json.hpp>

#include <memory>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

class SpriteAtlas;

class ContentChecker {
public:
    using Check = std::function<void(ContentChecker&)>;

    explicit ContentChecker(std::string contentDir);
    ~ContentChecker();

    const std::string& ContentDir() const { return _dir; }
    // Full path of a file given relative to the content folder.
    std::string Path(const std::string& relative) const;

    void Add(std::string name, Check check);
    // Runs every check in the order added; true when none found a fault.
    bool Run();

    // One fault: file relative to the content folder, the field in it, what is wrong.
    void Error(const std::string& file, const std::string& field, const std::string& message);
    const std::vector<std::string>& Errors() const { return _errors; }
    bool Ok() const { return _errors.empty(); }
    // How many files the checks read (for the summary line).
    int FilesRead() const { return _filesRead; }

    // The parsed file; a missing or broken file (no regular file, too large, too deeply nested, named
    // outside the content folder) is reported and gives none.
    std::optional<nlohmann::json> ReadJson(const std::string& relative);
    // The file's bytes, with the same reports.
    std::optional<std::string> ReadBytes(const std::string& relative);
    bool FileExists(const std::string& relative) const;
    // Names (file names without extension) of the files with this extension below a folder, recursively.
    std::set<std::string> Stems(const std::string& folder, const std::string& extension) const;

    // What the content offers to be named by other content.
    bool SoundExists(const std::string& name) const;    // content/sounds/NAME.wav
    bool UnitLookExists(const std::string& name) const; // content/units/**/NAME.json
    bool UnitLooksAuthored() const;
    bool SpriteExists(const std::string& name); // a sprite of the UI atlas index, content/ui/atlas.json

private:
    std::string _dir;
    std::vector<std::pair<std::string, Check>> _checks;
    std::vector<std::string> _errors;
    int _filesRead = 0;
    std::unique_ptr<SpriteAtlas> _atlas; // read on first use
};
