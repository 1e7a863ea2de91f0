#pragma once
// File access with atomic writes: a temporary file beside the target, flushed, then renamed over it.
#include <optional>
#include <string>

class Files {
public:
    static bool Exists(const std::string& path);
    static std::optional<std::string> ReadText(const std::string& path);
    // Atomic: after a crash at any point the old or the new file is whole. Logs and returns false on failure.
    static bool WriteAtomic(const std::string& path, const std::string& text);
    static bool Delete(const std::string& path);
    // Keeps a bad file beside as NAME.corrupt (replacing an older one), so nothing is destroyed.
    static void KeepAsCorrupt(const std::string& path);

    // The two halves of WriteAtomic, so a test can stop between them.
    static std::string TempPathFor(const std::string& path);
    static bool WriteTemp(const std::string& path, const std::string& text);
    static bool CommitTemp(const std::string& path);
};
