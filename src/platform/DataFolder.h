#pragma once
// The app's persistent data folder (SDL's pref path for Zapwell unless overridden).
#include <string>

class DataFolder {
public:
    // Chooses the folder: an explicit path (--data-dir), else ZAPWELL_DATA_DIR, else the platform's.
    static void Init(const std::string& overridePath = "");
    static const std::string& Path();
    // Full path of a file in the folder.
    static std::string File(const std::string& name);
};

// Where the authored content lives (--content-dir, ZAPWELL_CONTENT_DIR, or the build's own folder).
class ContentFolder {
public:
    static void Init(const std::string& overridePath = "");
    static const std::string& Path();
    // Full path of a file named relative to the folder. Names come from content files themselves, so a
    // name that could lead outside (absolute, or with a ".." step) is refused: one line, and an empty
    // path that no read finds.
    static std::string File(const std::string& relative);
    // True for a name that stays inside the folder it is taken relative to: not empty, not absolute,
    // no ".." step, no NUL.
    static bool StaysInside(const std::string& relative);
};
